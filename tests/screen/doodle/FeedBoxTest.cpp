/*
 * Drives a crawling and a still text box on a simulated stage, where time passes when a test
 * advances the clock. Each test hands the shared asset and a text to createNew, lets time pass,
 * then reads the pieces, the copies' positions or the rendered pixels. Changes to the asset have
 * to come before createNew. New data arrives through removeAllData followed by refreshWithNewData.
 */
#include "graphics/Stage.h"
#include "screen/doodle/StaticObject.h"
#include "support/Pictures.h"
#include "support/SimulatedPlatform.h"

#include <gmock/gmock.h>

#include <cmath>

namespace signage {
namespace {

QString blanks(qsizetype count) {
    return QString(count, u' ');
}

struct FeedBoxTest : testing::Test, SimulatedPlatform {
    double widthOf(const QString& text) const {
        return TextField(stage.context()).measure(text, {.size = double(asset.fontSize)}).width();
    }

    /// The blanks that fill a box.
    QString padding(double boxWidth) const {
        // Takes a blank as its width plus 1, cut to a whole number, and rounds the count up: a
        // blank of 7.2 counts as 8, and 300 / 8 = 37.5 gives 38 blanks.
        return blanks(qsizetype(std::ceil(boxWidth / std::floor(widthOf(" ") + 1))));
    }

    // Trims the padding away, so that tests can compare the bare words from the front copy to the
    // last.
    static QStringList shown(const ScrollingText& box) {
        QStringList texts;
        for (const TextField* copy : box.copies())
            texts << copy->text().trimmed();
        return texts;
    }

    // Declared before both boxes, which are built on its context and surface and so must be
    // destroyed first.
    Stage stage{clock, diagnostics};
    ScrollingText ticker{stage.context(), &stage.surface()};
    StaticObject value{stage.context(), &stage.surface()};
    DoodleAsset asset{.width = 300,
                      .height = 40,
                      .fontFamily = "Arial",
                      .fontSize = 26,
                      .fontColor = 0xFFFFFF,
                      .boundsX = 50,
                      .boundsY = 10,
                      .boundsWidth = 200,
                      .boundsHeight = 30,
                      .scrolling = true,
                      .scrollSpeed = 8};
};

TEST_F(FeedBoxTest, StoriesBecomePaddedPieces) {
    ticker.createNew(asset, "one[|]two\nlines", std::nullopt);
    EXPECT_EQ(ticker.pieces(), QStringList({padding(300) + blanks(9) + "...one ",
                                            blanks(9) + "...two lines " + padding(300)}));

    // The still box does not split at the separator, and it pads by boundsWidth (200) where the
    // ticker uses width (300).
    value.createNew(asset, "a[|]b", std::nullopt);
    EXPECT_EQ(value.pieces(),
              QStringList{padding(200) + blanks(15) + "a[|]b" + blanks(30) + padding(200)});
}

TEST_F(FeedBoxTest, TheCrawlLoopsAtItsSpeedWithFewCopies) {
    ticker.createNew(asset, "one[|]two[|]three", std::nullopt);
    EXPECT_THAT(ticker.copies(), testing::IsEmpty());
    clock.advance(500ms);
    // Five steps of 100 ms at 20 pixels each take the front copy from 50 to -50.
    EXPECT_EQ(ticker.copies().front()->scenePos(), QPointF(50 - 5 * 20, 10));

    QStringList passed;
    for (int step = 0; step < 600; ++step) {
        // The newest copy is followed because it is sure to outlive the step; the front one may
        // leave the box and be removed.
        const TextField* last = ticker.copies().back();
        const double x = last->scenePos().x();
        clock.advance(100ms);
        ASSERT_EQ(last->scenePos().x(), x - 20);
        ASSERT_LE(ticker.copies().size(), 5u);
        if (passed.isEmpty() || passed.last() != shown(ticker).first())
            passed << shown(ticker).first();
    }
    EXPECT_EQ(passed.mid(0, 5), QStringList({"...one", "...two", "...three", "...one", "...two"}));

    ticker.cleanup();
    clock.advance(1s);
    EXPECT_THAT(ticker.copies(), testing::IsEmpty());
}

TEST_F(FeedBoxTest, TheTextIsCutOffAtTheBox) {
    stage.setSurfaceSize({400, 60});
    ticker.createNew(asset, QString(60, u'M'), std::nullopt);
    clock.advance(3s);
    const QImage picture = renderSurface(stage);
    QRect ink;
    // Collects the inked columns of one pixel row. The box spans x = 50 to 349, so the ink must
    // begin and end within ten pixels inside those edges.
    for (int x = 0; x < picture.width(); ++x) {
        if (colourAt(picture, x, 28) != 0)
            ink |= QRect(x, 0, 1, 1);
    }
    EXPECT_NEAR(ink.left(), 55, 5);
    EXPECT_NEAR(ink.right(), 344, 5);
}

TEST_F(FeedBoxTest, ARefreshLetsTheCopiesOnScreenCrawlOn) {
    ticker.createNew(asset, "one[|]two[|]three", std::nullopt);
    clock.advance(300ms);
    const QStringList before = shown(ticker);

    ticker.removeAllData();
    ticker.refreshWithNewData("new[|]news", clock.now() + 1h);
    EXPECT_EQ(ticker.copies().front()->scenePos().x(), 50 - 3 * 20);
    // The new story joins behind the copies already there, so the old words stay and "...new"
    // comes last.
    ASSERT_TRUE(clock.advanceUntil([&] { return shown(ticker) != before; }, 10s));
    EXPECT_EQ(shown(ticker), before + QStringList{"...new"});
    EXPECT_FALSE(ticker.isExpired());
}

TEST_F(FeedBoxTest, ABoxWithoutATextIsDueAtOnceAndKeepsWhatItShows) {
    asset.scrolling = false;
    value.createNew(asset, "", clock.now() + 1h);
    clock.advance(1ms);
    EXPECT_TRUE(value.isExpired());
    EXPECT_THAT(value.copies(), testing::IsEmpty());

    // The closing empty text makes the box due again but leaves 70°F standing.
    for (const char* text : {"68°F", "70°F", ""}) {
        value.removeAllData();
        value.refreshWithNewData(text, clock.now() + 1h);
        clock.advance(1s);
    }
    EXPECT_EQ(shown(value), QStringList{"70°F"});
    EXPECT_EQ(value.copies().front()->scenePos(), QPointF(50, 10));
    EXPECT_TRUE(value.isExpired());
}

TEST_F(FeedBoxTest, AWidePieceIsSplitInReadingOrder) {
    asset.scrolling = false;
    const QString text = QString("news ").repeated(int(30000 / widthOf("news ")));
    value.createNew(asset, text, std::nullopt);

    ASSERT_EQ(value.pieces().size(), 4);
    EXPECT_EQ(value.pieces().join(""), text);
    // A break falls before a blank, which opens the next piece; joined together, the pieces give
    // back the whole text.
    for (const QString& piece : value.pieces().mid(1)) {
        EXPECT_TRUE(piece.startsWith(' '));
        EXPECT_LT(widthOf(piece), 12000);
    }
    EXPECT_EQ(shown(value), QStringList{value.pieces().first()});
}

} // namespace
} // namespace signage
