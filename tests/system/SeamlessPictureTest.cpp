#include "support/Pictures.h"
#include "support/RealDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace signage {

namespace {

using namespace std::chrono_literals;

constexpr QSize screenSize{320, 180};
constexpr double itemSeconds = 0.8;
constexpr QRgb red = 0xC02020, green = 0x20C020, blue = 0x2020C0, yellow = 0xC0C020,
               cyan = 0x20C0C0, magenta = 0xC020C0, grey = 0x808080;

/// The middle of each item, in playing order and round to the first again.
constexpr std::string_view playingOrder = "RGBYCMR";

standin::Content rotation() {
    const auto clipOf = [](QRgb colour) { return videoBytes({colour, 2s, screenSize}); };
    const auto clip = [&](int id, QRgb colour) {
        return standin::video(id, clipOf(colour), itemSeconds);
    };
    const auto still = [](int id, QRgb colour) {
        return standin::image(id, imageBytes(colour, screenSize), itemSeconds);
    };
    const auto doodle = [](int id, const QString& type, const standin::File& file) {
        return standin::doodle(id,
                               {{.type = "background", .fields = {{"backgroundColor", grey}}},
                                {.type = type, .box = {480, 270, 960, 540}, .file = file}},
                               itemSeconds);
    };
    standin::Content content;
    content.addSchedule({still(1, red), clip(2, green), clip(3, blue)});
    content.addSchedule({still(4, yellow)});
    content.addSchedule({doodle(5, "image", {"logo.png", imageBytes(cyan)}),
                         doodle(6, "video", {"inset.mp4", clipOf(magenta)})});
    return content;
}

char letterOf(QRgb colour) {
    const std::pair<QRgb, char> letters[] = {{red, 'R'},    {green, 'G'}, {blue, 'B'},
                                             {yellow, 'Y'}, {cyan, 'C'},  {magenta, 'M'},
                                             {0, '_'}};
    for (const auto& [known, letter] : letters) {
        if (nearColour(colour, known, 32))
            return letter;
    }
    return '?';
}

/// A flash of one frame at 30 frames a second lasts this long, and a reading of the screen is
/// counted as seeing it only if it comes at most this long after the one before began.
constexpr std::chrono::microseconds frameInterval = std::chrono::microseconds(1s) / 30;

/// Watches until each change of item has been seen three times running with nothing in between,
/// neither black nor a doodle that is half built, between two readings of the screen close enough
/// to see a flash of one frame. A starved machine may overrun the time for which a picture is held,
/// so a spoilt change only starts its own count again; a change seen between readings further apart
/// is not counted either way. Most changes must be seen so, or the screen is read too slowly for
/// the test to mean anything.
void expectSeamlessChanges(RealDisplay& display) {
    using Clock = std::chrono::steady_clock;
    constexpr int needed = 3;
    std::map<char, int> seamlessChangesFrom;
    const auto proven = [&](char item) { return seamlessChangesFrom[item] >= needed; };

    std::string seen = "_";
    int changesInOrder = 0;
    int seenTooSlowly = 0;
    Clock::duration longestGap{};
    auto previousReading = Clock::now();
    EXPECT_NO_THROW(display.await([&] {
        const auto reading = Clock::now();
        const char incoming = letterOf(display.colour());
        const auto gap = Clock::now() - previousReading;
        previousReading = reading;
        const char outgoing = seen.back();
        if (incoming == outgoing)
            return false;
        seen += incoming;
        if (playingOrder.find(std::string{outgoing, incoming}) == std::string_view::npos) {
            if (!proven(outgoing))
                seamlessChangesFrom[outgoing] = 0;
            return false;
        }
        ++changesInOrder;
        longestGap = std::max(longestGap, gap);
        if (gap > frameInterval)
            ++seenTooSlowly;
        else
            ++seamlessChangesFrom[outgoing];
        constexpr int fairTrial = 8;
        const bool tooSlow = changesInOrder >= fairTrial && seenTooSlowly * 4 > changesInOrder;
        return tooSlow || std::ranges::all_of(playingOrder, proven);
    })) << seen;
    EXPECT_LE(seenTooSlowly * 4, changesInOrder)
        << "The screen was read too slowly to see a frame: the longest gap around a change was "
        << std::chrono::duration<double, std::milli>(longestGap).count() << " ms";
}

TEST(SeamlessPicture, ItemsFollowEachOtherWithoutBlackAlsoAfterARestartWithNoServer) {
    RealDisplay display(rotation(), screenSize);
    display.awaitVerifiedContent();
    expectSeamlessChanges(display);

    display.player.process.end();
    display.server.reset();
    display.player.start();
    expectSeamlessChanges(display);
}

} // namespace

} // namespace signage
