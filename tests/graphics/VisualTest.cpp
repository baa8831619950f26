/*
 * Sets one or more properties of a visual or its group, renders the stage and compares colours or
 * the extent of the ink with values worked out by hand. The stage tests share a red box inside a
 * group, so what is set on the group has to show in the box. The filter cache is tested without a
 * stage, by following which image each outcome lands in.
 */
#include "StageFixture.h"
#include "graphics/SolidRectangle.h"

#include <cmath>

namespace signage {
namespace {

struct VisualTest : StageFixture {
    VisualTest() {
        // The box covers x 80 to 120 and y 40 to 60, which puts its centre at (100, 50).
        box.setPos(80, 40);
        box.setSize(40, 20);
    }

    Group group{&surface};
    SolidRectangle box{red, &group};
};

TEST_F(VisualTest, TurnsScalesAndLeansAboutItsCentreButStretchesFromTheCorner) {
    box.setRotation(90);
    EXPECT_EQ(inkBounds(), QRect(90, 30, 20, 40));
    box.setRotation(0);

    box.setScale(2);
    EXPECT_EQ(inkBounds(), QRect(60, 30, 80, 40));
    EXPECT_EQ(box.pos(), QPointF(80, 40));
    box.setScale(1);

    // At 45 degrees a row moves sideways by its distance from the centre line: the top row moves
    // right to about 90 to 130, the bottom row left to about 70 to 110.
    box.setSkew(45);
    EXPECT_EQ(shownAt(125, 41), red);
    EXPECT_EQ(shownAt(125, 58), black);
    EXPECT_EQ(shownAt(75, 58), red);
    box.setSkew(0);

    group.setStretch(0.5, 1.5);
    EXPECT_EQ(inkBounds(), QRect(40, 60, 20, 30));
}

TEST_F(VisualTest, TintAndOpacityOfAGroupReachItsChildren) {
    group.setTint({blue, 1});
    EXPECT_EQ(shownAt(100, 50), blue);
    EXPECT_EQ(inkBounds(), QRect(80, 40, 40, 20));

    box.setTint({green, 1});
    // The child's own tint comes first and turns red to green; the group's then mixes in half
    // blue, giving about 0x008080, and half opacity over black leaves 0x004040.
    group.setTint({blue, 0.5});
    group.setOpacity(0.5);
    EXPECT_TRUE(nearColour(shownAt(100, 50), 0x004040, 2));
}

TEST_F(VisualTest, BlurSoftensTheEdgesOnItsAxisAndStaysInsideTheRepaintedArea) {
    for (const double blur : {2.0, 4.0, 10.0}) {
        group.setBlur(blur, 0);
        EXPECT_TRUE(nearColour(shownAt(100, 50), red, 1)) << blur;
        EXPECT_GT(qRed(shownAt(79, 50)), 30) << blur;
        EXPECT_LT(qRed(shownAt(80, 50)), 225) << blur;
        EXPECT_EQ(inkBounds().height(), 20) << blur;
        EXPECT_TRUE(box.sceneBoundingRect().contains(inkBounds())) << blur;
    }
    group.setBlur(0, 0);
    EXPECT_EQ(inkBounds(), QRect(80, 40, 40, 20));
}

// A video's filters run at every frame. Their outcome is written into the last one's image once
// nothing else holds it, rather than into one made afresh, and never over one that is still held.
// The start of Qt's cache key tells images apart, as memory freed and taken again may lie at the
// same address.
TEST(FilterCacheTest, WritesOverAnOutcomeOnlyOnceNothingElseHoldsIt) {
    const auto filled = [](QRgb colour) {
        QImage image(64, 32, QImage::Format_ARGB32_Premultiplied);
        image.fill(colour);
        return image;
    };
    // The lower half of the key changes when an image is written to, so it is shifted out;
    // otherwise an image that was drawn over would look like a different one.
    const auto identity = [](const QImage& image) { return image.cacheKey() >> 32; };
    const auto middle = [](const QImage& image) {
        return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
    };
    const QImage red = filled(0xFFFF0000);
    const QImage blue = filled(0xFF0000FF);
    for (const QSizeF blur : {QSizeF(), QSizeF(8, 8)}) {
        SCOPED_TRACE(blur.width());
        FilterCache cache;
        const auto filter = [&](const QImage& image) {
            return cache.apply({image, QRectF(0, 0, 64, 32)}, blur, {0x00FF00, 0.5}).image;
        };
        const QImage first = filter(red);
        const QRgb redTinted = middle(first);
        QImage second = filter(blue);
        EXPECT_NE(identity(second), identity(first));
        EXPECT_EQ(middle(first), redTinted);
        const QRgb blueTinted = middle(second);
        EXPECT_NE(blueTinted, redTinted);

        const auto secondIdentity = identity(second);
        // This drops the last handle on the second outcome, so the third may take over its image,
        // while the first is still held and must stay as it is.
        second = {};
        const QImage third = filter(red);
        EXPECT_EQ(identity(third), secondIdentity);
        EXPECT_EQ(middle(third), redTinted);
        EXPECT_EQ(middle(filter(blue)), blueTinted);
    }
}

TEST_F(VisualTest, BlendModesMixWithWhatLiesBelow) {
    SolidRectangle below(0x404040, &surface);
    SolidRectangle above(0xC0C0C0, &surface);
    below.setSize(10, 10);
    above.setSize(10, 10);
    // Each grey follows from 0x40 below and 0xC0 above. Multiply gives 64 * 192 / 255 = 48, or
    // 0x30; screen gives 64 + 192 - 48 = 208, or 0xD0; add reaches 256 and is capped at 0xFF.
    // Erase is expected to look like normal.
    const std::pair<const char*, int> cases[] = {
        {"normal", 0xC0}, {"multiply", 0x30},  {"screen", 0xD0},  {"add", 0xFF},
        {"darken", 0x40}, {"lighten", 0xC0},   {"overlay", 0x60}, {"difference", 0x80},
        {"erase", 0xC0},  {"hardlight", 0xA1},
    };
    for (const auto& [name, grey] : cases) {
        above.setBlendMode(blendModeNamed(name));
        EXPECT_NEAR(qRed(shownAt(5, 5)), grey, 1) << name;
        EXPECT_EQ(shownAt(100, 50), red) << name;
    }
}

TEST_F(VisualTest, AGroupClipsOnlyWhenAsked) {
    group.setSize(100, 50);
    EXPECT_EQ(inkBounds(), QRect(80, 40, 40, 20));
    // The group ends at (100, 50), the middle of the box, so only the box's upper left quarter
    // remains.
    group.setClipping(true);
    EXPECT_EQ(inkBounds(), QRect(80, 40, 20, 10));
}

TEST_F(VisualTest, AChildOutlivesItsParentOffTheStage) {
    auto parent = std::make_unique<Group>(&surface);
    box.setParentItem(parent.get());
    parent.reset();
    EXPECT_TRUE(inkBounds().isEmpty());

    box.setParentItem(&surface);
    EXPECT_EQ(shownAt(100, 50), red);
    box.setParentItem(nullptr);
    EXPECT_TRUE(inkBounds().isEmpty());
}

TEST_F(VisualTest, AbsurdValuesAreSurvived) {
    for (const double value : {double(NAN), -1e300, 1e300, double(INFINITY)}) {
        box.setSize(value, 20);
        box.setBlur(value, value);
        box.setSkew(value);
        box.setTint({blue, value});
        renderSurface(stage);
        EXPECT_TRUE(std::isfinite(box.sceneBoundingRect().width()));
    }
}

} // namespace
} // namespace signage
