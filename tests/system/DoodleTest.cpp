#include "screen/DisplayObjects.h"
#include "screen/doodle/ScrollingText.h"
#include "support/Pictures.h"
#include "support/SimulatedPlayer.h"

#include <QStringEncoder>

namespace signage {
namespace {

using namespace testing;

constexpr QRgb red = 0xFF0000;
constexpr QRgb blue = 0x0000FF;

using DoodleTest = PlayerFixture;

TEST_F(DoodleTest, TheServersDoodlePlaysStretchedAndItsLiveLayersRunOnFromPlayToPlay) {
    standin::Media doodle = standin::doodle(
        1, {{.type = "background", .fields = {{"backgroundColor", blue}}},
            {.type = "image",
             .box = {480, 270, 100, 100},
             .file = {"logo.png", imageBytes(red)},
             .animations = {{"fadeout", standin::Animation::Last, 1},
                            {"hold", standin::Animation::Middle, 5}}},
            {.type = "text",
             .box = {0, 0, 400, 80},
             .fields = {{"dynamicText", 1}, {"dynamicTextType", "temp"}, {"dynamicFormat", "C"}}},
            {.type = "CustomFeed",
             .box = {0, 460, 960, 80},
             .fields = {{"feedID", 7}, {"value", "/feeds/news.xml"}, {"scrolling", 1}}}});
    doodle.size = {960, 540};
    server.content.addSchedule({doodle});
    server.content.observation = {{"tempF", 68}};
    server.content.feeds["/feeds/news.xml"] =
        "<rss version='2.0'><channel><item><description>Ferry on time</description></item>"
        "</channel></rss>";
    loadContent();
    // Gives the ticker time to scroll far before the play that is measured below.
    run(3min);

    const auto& layers = player().displayObjects->newDoodleScreen.getDoodleAssets();
    // Looks the object up anew at every call, so that it holds no reference to one that a later
    // play may replace.
    const auto logo = [&]() -> const Visual& { return *layers.at(1).objectOnScreen; };
    // The box's centre is (480 + 50, 270 + 50), which doubled gives (1060, 640).
    const auto middleOfLogo = [&] { return colourAt(renderSurface(stage()), 1060, 640); };
    ASSERT_TRUE(runUntil([&] { return logo().opacity() == 0; }));
    EXPECT_EQ(middleOfLogo(), blue);

    // The fade-out comes last in a play, so full opacity after zero means that the next play has
    // begun.
    ASSERT_TRUE(runUntil([&] { return logo().opacity() == 1; }));
    run(1s);
    EXPECT_EQ(middleOfLogo(), red);
    // Stops the test here on a mismatch, as the indexes below rely on four layers.
    ASSERT_EQ(layers.size(), 4);
    // (68 - 32) * 5 / 9 = 20.
    EXPECT_EQ(layers[2].as<TextField>()->text(), "20°C");
    const ScrollingText& ticker = *layers[3].as<ScrollingText>();
    EXPECT_THAT(ticker.pieces().join("").toStdString(), HasSubstr("...Ferry on time"));
    // A ticker that began anew with this play would have moved 80 pixels.
    EXPECT_LT(ticker.copies().at(0)->scenePos().x(), -200);
}

TEST_F(DoodleTest, AFeedReadsTheSameInEachEncoding) {
    const QString title = "Crème brûlée à Zürich";
    const QString rss =
        "<rss version='2.0'><channel><item><title>" + title + "</title></item></channel></rss>";
    const auto declared = [&](const char* encoding) {
        return QString("<?xml version='1.0' encoding='%1'?>\n").arg(encoding) + rss;
    };
    // The name UTF-16 leaves the byte order open, so the byte order mark has to tell it.
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    server.content.feeds = {{"/feeds/utf8.xml", declared("UTF-8").toUtf8()},
                            {"/feeds/latin1.xml", declared("ISO-8859-1").toLatin1()},
                            {"/feeds/utf16.xml", utf16(declared("UTF-16"))}};
    std::vector<standin::DoodleAsset> assets = {
        {.type = "background", .fields = {{"backgroundColor", blue}}}};
    for (const char* feed : {"utf8", "latin1", "utf16"}) {
        // The background is already in the list, so the rows are 0, 1 and 2, with tops at 0, 180
        // and 360.
        const int row = static_cast<int>(assets.size()) - 1;
        assets.push_back({.type = "CustomFeed",
                          .box = {0, row * 180, 960, 120},
                          .fields = {{"feedID", row + 1},
                                     {"value", QString("/feeds/%1.xml").arg(feed)},
                                     {"scrolling", 0}}});
    }
    standin::Media doodle = standin::doodle(1, assets);
    doodle.size = {960, 540};
    server.content.addSchedule({doodle});
    loadContent();

    const auto texts = [&] {
        QStringList shown;
        for (const ActiveAsset& box : player().displayObjects->newDoodleScreen.getDoodleAssets()) {
            // The background is no ScrollingText, and a feed without copies has no front to read.
            if (const auto* feed = box.as<ScrollingText>(); feed && !feed->copies().empty())
                shown << feed->copies().front()->text();
        }
        return shown;
    };
    EXPECT_TRUE(runUntil([&] { return texts() == QStringList(3, title); }, 2min))
        << texts().join("|").toStdString();
    const QImage surface = renderSurface(stage());
    const QImage first = surface.copy(0, 0, 1920, 240);
    // Three blank boxes would also be equal, so the first must be shown to hold white lettering.
    int lettered = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            lettered += nearColour(colourAt(first, x, y), 0xFFFFFF) ? 1 : 0;
    }
    EXPECT_GT(lettered, 1000);
    // The rows' tops of 180 and 360 double to 360 and 720, and the height of 120 to 240.
    EXPECT_TRUE(surface.copy(0, 360, 1920, 240) == first);
    EXPECT_TRUE(surface.copy(0, 720, 1920, 240) == first);
}

} // namespace
} // namespace signage
