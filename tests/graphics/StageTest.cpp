/*
 * Shows a stage in a real window and compares what the window holds with what the surface should
 * look like. The fixture watches paint events, so tests can also check how little was repainted. A
 * change reaches the window only through the event loop, hence each test makes its change and
 * calls settle() or window() before it looks.
 */
#include "StageFixture.h"
#include "graphics/SolidRectangle.h"
#include "graphics/text/TextPiece.h"

#include <QPaintEvent>
#include <QWidget>

namespace signage {
namespace {

struct StageTest : StageFixture, QObject {
    StageTest() {
        box.setSize(200, 100);
        stage.showWindowed({300, 200});
        awaitExposed(stage.window());
        stage.surfaceWidget().installEventFilter(this);
        settle();
    }

    // Adds up the areas of the paint events; returning false lets the widget go on to paint
    // itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            repainted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

    /// Lets changes reach the window, and gives the area that was repainted.
    QRect settle() {
        // Emptied first, so the result covers only changes since the last call. Several turns are
        // run because one event may post another.
        repainted = {};
        for (int turn = 0; turn < 5; ++turn)
            QCoreApplication::processEvents();
        return repainted.boundingRect();
    }

    /// What the window really holds, without painting it anew.
    QImage window() {
        // This also resets the collected area, so a test that needs the area has to call settle()
        // itself.
        settle();
        return shownInWindow(stage.window()).copy(0, 0, 300, 200);
    }

    SolidRectangle box{red, &surface};
    QRegion repainted;
};

TEST_F(StageTest, TheSurfaceLiesAtItsOffsetOnBlackAndCutsOffThePicture) {
    box.setSize(1000, 1000);
    // The surface is 200 x 100, so at this offset it covers x from 30 to 229 and y from 20 to 119.
    // The box is far larger and has to be cut off there.
    stage.setOffset({30, 20});
    const QImage image = window();
    EXPECT_EQ(colourAt(image, 29, 19), black);
    EXPECT_EQ(colourAt(image, 30, 20), red);
    EXPECT_EQ(colourAt(image, 229, 119), red);
    EXPECT_EQ(colourAt(image, 230, 120), black);

    stage.showFullScreen();
    settle();
    EXPECT_EQ(stage.window().size(), stage.screenSize());
}

TEST_F(StageTest, RepaintsOnlyWhatChanged) {
    TextField text(context, &surface);
    const auto arrange = [&](const char* content) {
        text.setSize(100, 30);
        text.setFormat({"arial", 12, white});
        text.setText(content);
        text.setGlow({black, 2, 100});
        text.setBlur(0, 0);
        text.setScrollH(0);
        box.setTint({blue, 0.5});
    };
    arrange("10:00");
    settle();
    // Setting every property to the value it already has must not cause a repaint.
    arrange("10:00");
    EXPECT_TRUE(settle().isEmpty());
    arrange("10:01");
    const QRect area = settle();
    // The field is 100 x 30; ten more pixels each way leave room for its glow.
    EXPECT_TRUE(!area.isEmpty() && QRect(0, 0, 110, 40).contains(area));
}

TEST_F(StageTest, ChangesLeaveNoTraces) {
    Group group(&surface);
    TextField text(context, &group);
    text.setAutoSize(true);
    text.setFormat({"georgiai", 40, white});
    text.setGlow({green, 8, 100});
    text.setText("fjÅ long");
    auto piece = std::make_unique<TextPiece>(text, TextRange{0, 3}, &group);
    // The changes build on each other and run in this order. Those that use the piece have to come
    // before the one that deletes it.
    const std::function<void()> changes[] = {
        [&] { piece->setPos(90, 40); },    [&] { text.setText("j"); },
        [&] { piece->setRotation(50); },   [&] { group.setBlur(10, 10); },
        [&] { group.setBlur(0, 0); },      [&] { box.setPos(0.6, 0.6); },
        [&] { group.setTint({blue, 1}); }, [&] { text.setGlow({}); },
        [&] { box.setOpacity(0.5); },      [&] { piece.reset(); },
        [&] { text.setText({}); },         [&] { box.setVisible(false); },
    };
    settle();
    for (const auto& change : changes) {
        change();
        // The window was patched bit by bit while the other image is painted from nothing, so a
        // pixel that differs is a trace of an earlier state.
        const QImage patched = window().copy(0, 0, 200, 100);
        const QImage fresh = renderSurface(stage);
        int different = 0;
        for (int y = 0; y < fresh.height(); ++y) {
            for (int x = 0; x < fresh.width(); ++x)
                different += !nearColour(patched.pixel(x, y), fresh.pixel(x, y));
        }
        EXPECT_EQ(different, 0) << "after change " << &change - changes;
    }
}

TEST_F(StageTest, HoldsTheOutgoingPictureUntilReleased) {
    stage.holdPicture();
    box.setVisible(false);
    // The box is hidden already, yet the window keeps the picture from before the hold. What is
    // added meanwhile stays unseen until the release.
    EXPECT_EQ(colourAt(window(), 5, 5), red);

    SolidRectangle next(blue, &surface);
    next.setSize(10, 10);
    EXPECT_EQ(colourAt(window(), 5, 5), red);
    stage.releasePicture();
    EXPECT_EQ(colourAt(window(), 5, 5), blue);
    EXPECT_EQ(colourAt(window(), 50, 50), black);
}

TEST_F(StageTest, AHoldEndsAfterHalfASecondHoweverOftenItIsAskedFor) {
    SolidRectangle dimmer(black, &surface);
    dimmer.setSize(10, 10);
    // Ten ticks of 50 ms make the half second. The last check in the loop is at 450 ms and still
    // red; after the final advance the hold is over, so asking again did not prolong it.
    for (int tick = 0; tick < 10; ++tick) {
        stage.holdPicture();
        box.setVisible(false);
        EXPECT_EQ(colourAt(window(), 50, 50), red);
        clock.advance(50ms);
    }
    EXPECT_EQ(colourAt(window(), 50, 50), black);

    stage.holdPicture();
    // The dimmer is still visible, but it is black on black, and that counts as empty.
    EXPECT_FALSE(stage.holdingPicture()) << "an empty surface is not worth holding";
    stage.releasePicture();
    EXPECT_TRUE(settle().isEmpty());
}

} // namespace
} // namespace signage
