#include "screen/DisplayObjects.h"
#include "screen/doodle/ScrollingText.h"
#include "support/Pictures.h"
#include "support/SimulatedPlayer.h"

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
    run(3min);

    const auto& layers = player().displayObjects->newDoodleScreen.getDoodleAssets();
    const auto logo = [&]() -> const Visual& { return *layers.at(1).objectOnScreen; };
    const auto middleOfLogo = [&] { return colourAt(renderSurface(stage()), 1060, 640); };
    ASSERT_TRUE(runUntil([&] { return logo().opacity() == 0; }));
    EXPECT_EQ(middleOfLogo(), blue);

    ASSERT_TRUE(runUntil([&] { return logo().opacity() == 1; }));
    run(1s);
    EXPECT_EQ(middleOfLogo(), red);
    ASSERT_EQ(layers.size(), 4);
    EXPECT_EQ(layers[2].as<TextField>()->text(), "20°C");
    const ScrollingText& ticker = *layers[3].as<ScrollingText>();
    EXPECT_THAT(ticker.pieces().join("").toStdString(), HasSubstr("...Ferry on time"));
    // A ticker that began anew with this play would have moved 80 pixels.
    EXPECT_LT(ticker.copies().at(0)->scenePos().x(), -200);
}

} // namespace
} // namespace signage
