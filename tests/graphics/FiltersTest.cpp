#include "graphics/Filters.h"

#include "support/Pictures.h"

#include <gtest/gtest.h>

#include <random>

namespace signage {
namespace {

/// Grain, so that every pixel counts.
QImage noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb(int(random() % 256), int(random() % 256), int(random() % 256)));
    }
    return image;
}

// A picture without transparency, as a video's frame is, takes shorter ways through the filters
// than one that may have it, and must come out the same.
TEST(FiltersTest, APictureWithoutTransparencyIsFilteredAsOneWithIt) {
    const QImage opaque = noise({256, 128});
    const QImage withAlpha = opaque.convertToFormat(QImage::Format_ARGB32);
    const QRectF rect(0, 0, 256, 128);
    struct Case {
        QSizeF blur;
        Tint tint;
    };
    // Blurs that shrink the picture by none, two and four, and by unlike factors each way.
    const Case cases[] = {
        {{}, {0x3080F0, 0.37}}, {{2, 2}, {}},  {{6, 6}, {}},
        {{12, 12}, {}},         {{12, 2}, {}}, {{6, 6}, {0xFF0000, 0.8}},
    };
    for (const auto& [blur, tint] : cases) {
        SCOPED_TRACE(testing::Message()
                     << blur.width() << "x" << blur.height() << " tint " << tint.amount);
        FilterCache shortWay;
        FilterCache longWay;
        const Picture fast = shortWay.apply({opaque, rect}, blur, tint);
        const Picture slow = longWay.apply({withAlpha, rect}, blur, tint);
        EXPECT_EQ(fast.rect, slow.rect);
        ASSERT_EQ(fast.image.size(), slow.image.size());
        EXPECT_EQ(largestDifference(fast.image, slow.image), 0);
    }
}

} // namespace
} // namespace signage
