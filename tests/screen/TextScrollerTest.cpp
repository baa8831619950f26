#include "screen/TextScroller.h"

#include "graphics/Stage.h"
#include "support/Pictures.h"
#include "support/SimulatedPlatform.h"

#include <gmock/gmock.h>

namespace signage {
namespace {

using testing::ElementsAre;

TEST(AlertLayout, FollowsTheDisplayHeight) {
    const std::pair<int, AlertLayout> cases[] = {
        {1080, {"arialb", 133, 8, 135}},   {540, {"arialb", 66, 8, 68}},
        {539, {"arialb", 132, 4, 134.75}}, {52, {"arialb", 11, 4, 13}},
        {51, {"LEDfont", 8, 4, 13}},       {32, {"LEDfont", 8, 3, 11}},
        {16, {"LEDfont", 8, 1, 16}},       {7, {"LEDfont", 8, 1, 8}},
    };
    for (const auto& [height, layout] : cases)
        EXPECT_EQ(calculateLineDetails(height), layout) << height;
}

TEST(AlertLayout, BreaksBetweenWordsAndWithinThoseThatAreTooWide) {
    const auto lines = [](const QString& text, int room) {
        return ParseText(text, [=](const QString& line) { return line.size() <= room; });
    };
    EXPECT_THAT(lines("Go...now\r\n \tor\nlater... ", 9), ElementsAre("Go now or", "later..."));
    EXPECT_THAT(lines("a thunderstorm is near", 5),
                ElementsAre("a", "thund", "ersto", "rm is", "near"));
    EXPECT_THAT(lines("e\u0301\U0001F525 b", 0), ElementsAre("e\u0301", "\U0001F525", "b"));
}

class AlertText : public testing::Test, public SimulatedPlatform {
public:
    void sizeTo(int width, int height) {
        stage.setSurfaceSize(QSizeF(width, height));
        scroller.initializeTextScroller(width, height);
    }

    Millis timeToEnd() {
        const Millis from = clock.elapsed();
        EXPECT_TRUE(clock.advanceUntil([&] { return !scroller.isRunning(); }, 1h));
        EXPECT_TRUE(ink().isEmpty());
        return clock.elapsed() - from;
    }

    /// The rectangle around everything that is lit.
    QRect ink() {
        const QImage picture = renderSurface(stage);
        QRect lit;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (colourAt(picture, x, y) != 0)
                    lit |= QRect(x, y, 1, 1);
            }
        }
        return lit;
    }

    /// One word fills a line of a display of 200 by 120, which has four to a page.
    const QString tenLines = QString("Warning ").repeated(10);

    Stage stage{clock, diagnostics};
    TextScroller scroller{stage.context(), &stage.surface()};
};

TEST_F(AlertText, FlipsPageByPageAfterAnEmptyPeriod) {
    sizeTo(200, 120);
    ASSERT_TRUE(scroller.ShowText({.text = tenLines}));
    EXPECT_EQ(scroller.totalHoldTime(), 15s);
    EXPECT_TRUE(ink().isEmpty());
    for (const int lines : {4, 4, 2}) {
        clock.advance(6s);
        EXPECT_GT(ink().top(), 0);
        EXPECT_EQ(ink().bottom() / 30 + 1, lines);
    }
    EXPECT_EQ(timeToEnd(), 6s);
}

TEST_F(AlertText, SlidesUntilTheLastLineHasLeftTheTop) {
    sizeTo(200, 120);
    for (const int method : {2, 0}) {
        ASSERT_TRUE(scroller.ShowText({.text = tenLines, .method = method}));
        clock.advance(6500ms);
        EXPECT_NEAR(ink().top(), 63, 5);
        EXPECT_NEAR(timeToEnd().count(), 18'500, 20);
    }
}

TEST_F(AlertText, CrawlsAtItsSpeedUntilItsEndHasComeIn) {
    sizeTo(1920, 64);
    const auto crawlTime = [&](int speed) {
        EXPECT_TRUE(scroller.ShowText(
            {.text = QString("Warning\r\n").repeated(200), .speed = speed, .method = 3}));
        EXPECT_EQ(scroller.totalHoldTime(), 0s);
        EXPECT_LE(ink().height(), 16);
        return static_cast<double>(timeToEnd().count());
    };
    const double distance = crawlTime(0) / 45 * 4;
    EXPECT_NEAR(crawlTime(1) / 35 * 7, distance, 7);
    EXPECT_NEAR(crawlTime(2) / 25 * 11, distance, 11);
    EXPECT_EQ(crawlTime(9), crawlTime(2));
    EXPECT_EQ(crawlTime(-1), crawlTime(0));
}

TEST_F(AlertText, ACrawlWithLittleOrNoWayToGoStaysForAPagePeriod) {
    sizeTo(96, 32);
    for (const char* text : {"Fire", "Fire on the 2nd floor"}) {
        ASSERT_TRUE(scroller.ShowText({.text = text, .method = 3}));
        clock.advance(4s);
        EXPECT_FALSE(ink().isEmpty());
        EXPECT_EQ(timeToEnd(), 500ms);
    }
}

TEST_F(AlertText, IsRefusedOnlyByADisplayThatIsUnsizedOrTiny) {
    EXPECT_FALSE(scroller.ShowText({.text = "Fire"}));
    sizeTo(96, 15);
    EXPECT_FALSE(scroller.ShowText({.text = "Fire"}));
    EXPECT_FALSE(scroller.isRunning());

    sizeTo(96, 32);
    for (const bool scroll : {true, false, true}) {
        ASSERT_TRUE(scroller.ShowText({.text = "Fire", .scroll = scroll}));
        EXPECT_EQ(timeToEnd(), scroll ? 9s : 4500ms);
    }
}

} // namespace
} // namespace signage
