#include "support/Pictures.h"
#include "support/RealDisplay.h"

#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <sstream>

namespace signage {
namespace {

using namespace std::chrono_literals;

constexpr QSize screenSize{320, 180};
/// Channels that all differ, so that a swap of red and blue shows too.
constexpr QRgb orange = 0xE06020;
constexpr QRgb grey = 0x808080;
constexpr QRgb red = 0xFF0000;
constexpr QRgb green = 0x008000;
constexpr QRgb blue = 0x0000FF;
constexpr QRgb yellow = 0xFFFF00;
/// Far longer than the wait for the colours, so that they show while the video plays.
constexpr double playSeconds = 60;

QByteArray clip() {
    return videoBytes({orange, 4s, screenSize});
}

struct Spot {
    QPoint at;
    QRgb colour;
};

struct Case {
    const char* name;
    /// Played in turn.
    std::vector<standin::Media> media;
    std::vector<Spot> spots;
    /// How many pixels of the overlay's white text must show.
    int lettered = 0;
};

std::vector<Case> cases() {
    standin::Media underClock = standin::video(1, clip(), playSeconds);
    underClock.feedType = "time";
    // Multiplied by grey, each channel halves.
    const QRgb halved = qRgb(qRed(orange) / 2, qGreen(orange) / 2, qBlue(orange) / 2);
    const standin::Media underBlend =
        standin::doodle(1,
                        {{.type = "background", .fields = {{"backgroundColor", 0}}},
                         {.type = "video",
                          .box = {0, 0, 1920, 1080},
                          .file = {"clip.mp4", clip()},
                          .fields = {{"videoAutoPlay", 1}, {"videoRepeats", 1}}},
                         {.type = "image",
                          .box = {0, 0, 960, 540},
                          .file = {"veil.png", imageBytes(grey)},
                          .fields = {{"blendMode", "multiply"}}}},
                        playSeconds);
    // Red at half opacity, as a motion-graphics tool exports it, shows blended onto black.
    const QByteArray translucent =
        ffmpegBytes(QString("-i color=red@0.5:%1x%2:r=25:d=4,format=argb -c:v qtrle")
                        .arg(screenSize.width())
                        .arg(screenSize.height()),
                    "clip.mov");
    // Stored on its side with a quarter turn to make, as a phone stores what it films upright. Its
    // quarters, red, green, blue and yellow from the top left, show turned counter-clockwise.
    const QByteArray turned = turnedVideoBytes(quarteredVideoBytes(screenSize, 4s), 90);
    const standin::Media turnedInABox =
        standin::doodle(1,
                        {{.type = "background", .fields = {{"backgroundColor", 0}}},
                         {.type = "video",
                          .box = {960, 0, 960, 540},
                          .file = {"turned.mp4", turned},
                          .fields = {{"videoAutoPlay", 1}, {"videoRepeats", 1}}}},
                        playSeconds);
    return {
        {"turned a quarter",
         {standin::video(1, turned, playSeconds)},
         {{{80, 45}, green}, {{240, 45}, yellow}, {{80, 135}, red}, {{240, 135}, blue}}},
        {"turned a quarter in a doodle's video box",
         {turnedInABox},
         {{{200, 22}, green},
          {{280, 22}, yellow},
          {{200, 67}, red},
          {{280, 67}, blue},
          {{80, 135}, 0}}},
        {"full screen",
         {standin::video(1, clip(), playSeconds)},
         {{{160, 90}, orange}, {{5, 5}, orange}}},
        {"under the clock overlay", {underClock}, {{{5, 5}, orange}, {{314, 174}, orange}}, 50},
        {"under a blending doodle image", {underBlend}, {{{40, 20}, halved}, {{240, 135}, orange}}},
        {"with alpha of its own, after an opaque one",
         {standin::video(1, clip(), 2), standin::video(2, translucent, playSeconds)},
         {{{160, 90}, 0x7F0000}, {{5, 5}, 0x7F0000}}},
    };
}

// A video drawn straight into the window's pixels must fill their every byte as the screen reads
// them, also where a visual lies above it or blends with it by a mode, and whatever the clip before
// it was. A clip stored turned shows upright, full screen and in a box.
TEST(VideoColour, AVideoShowsItsColoursAloneUnderTheOverlayAndUnderABlendingVisual) {
    for (Case& shown : cases()) {
        SCOPED_TRACE(shown.name);
        standin::Content content;
        content.addSchedule(shown.media);
        RealDisplay display(content, screenSize);
        display.awaitVerifiedContent();

        const auto matches = [&](const QImage& screen) {
            for (const auto& [at, colour] : shown.spots) {
                if (!nearColour(colourAt(screen, at.x(), at.y()), colour, 24))
                    return false;
            }
            int lettered = 0;
            for (int y = 0; y < screen.height(); ++y) {
                for (int x = 0; x < screen.width(); ++x)
                    lettered += nearColour(colourAt(screen, x, y), 0xFFFFFF, 24) ? 1 : 0;
            }
            return lettered >= shown.lettered;
        };
        QImage last;
        const auto shows = [&] { return matches(last = display.screen.grab()); };
        const auto describeLast = [&] {
            std::ostringstream spots;
            for (const auto& [at, colour] : shown.spots)
                spots << std::hex << at.x() << "," << at.y() << ": "
                      << colourAt(last, at.x(), at.y()) << " ";
            return spots.str();
        };
        EXPECT_NO_THROW(display.await(shows, 15s)) << describeLast();
        // And goes on showing them as the video plays on.
        if (!matches(last))
            continue;
        const QDeadlineTimer second(1s);
        bool held = true;
        while (held && !second.hasExpired())
            held = shows();
        EXPECT_TRUE(held) << describeLast();
    }
}

} // namespace
} // namespace signage
