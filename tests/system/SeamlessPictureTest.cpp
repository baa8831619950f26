#include "support/Pictures.h"
#include "support/RealDisplay.h"

#include <gtest/gtest.h>

namespace signage {

namespace {

using namespace std::chrono_literals;

constexpr QSize screenSize{320, 180};
constexpr double itemSeconds = 0.8;
constexpr QRgb red = 0xC02020, green = 0x20C020, blue = 0x2020C0, yellow = 0xC0C020,
               cyan = 0x20C0C0, grey = 0x808080;

standin::Content rotation() {
    const auto clip = [](int id, QRgb colour) {
        return standin::video(id, videoBytes({colour, 2s, screenSize}), itemSeconds);
    };
    const auto still = [](int id, QRgb colour) {
        return standin::image(id, imageBytes(colour, screenSize), itemSeconds);
    };
    standin::Content content;
    content.addSchedule({still(1, red), clip(2, green), clip(3, blue)});
    content.addSchedule({still(4, yellow)});
    content.addSchedule({standin::doodle(
        5,
        {{.type = "background", .fields = {{"backgroundColor", grey}}},
         {.type = "image", .box = {480, 270, 960, 540}, .file = {"logo.png", imageBytes(cyan)}}},
        itemSeconds)});
    return content;
}

char letterOf(QRgb colour) {
    const std::pair<QRgb, char> letters[] = {{red, 'R'},    {green, 'G'}, {blue, 'B'},
                                             {yellow, 'Y'}, {cyan, 'C'},  {0, '_'}};
    for (const auto& [known, letter] : letters) {
        if (nearColour(colour, known, 32))
            return letter;
    }
    return '?';
}

/// Watches for two rounds in a row with nothing between the items, neither black nor a doodle that
/// is half built. A starved machine may overrun the time for which a picture is held, so a spoilt
/// round is not the end.
void expectSeamlessRounds(RealDisplay& display) {
    std::string seen;
    EXPECT_NO_THROW(display.await([&] {
        const char letter = letterOf(display.colour());
        if (!seen.ends_with(letter))
            seen += letter;
        return seen.ends_with("RGBYCRGBYCR");
    })) << seen;
}

TEST(SeamlessPicture, ItemsFollowEachOtherWithoutBlackAlsoAfterARestartWithNoServer) {
    RealDisplay display(rotation(), screenSize);
    display.awaitVerifiedContent();
    expectSeamlessRounds(display);

    display.player.process.end();
    display.server.reset();
    display.player.start();
    expectSeamlessRounds(display);
}

} // namespace

} // namespace signage
