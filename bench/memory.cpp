// What the real program holds, and whether that stays flat over a thousand changes of item.

#include "bench/support/Figures.h"
#include "bench/support/Usage.h"
#include "support/Pictures.h"
#include "support/RealDisplay.h"

#include <QCoreApplication>

#include <algorithm>

using namespace signage;
using namespace std::chrono_literals;

namespace {

constexpr QSize fullHd{1920, 1080};
constexpr QRgb colours[] = {0xC02020, 0x20C020, 0x2020C0, 0xC0C020};

/// Lets `count` items come on screen, and samples the player as each does.
std::vector<Usage> watchChanges(RealDisplay& display, int count) {
    std::vector<Usage> samples;
    while (std::ssize(samples) < count) {
        const QRgb outgoing = display.colour();
        display.await([&] {
            const QRgb colour = display.colour();
            return colour != 0 && !nearColour(colour, outgoing);
        });
        samples.push_back(Usage::of(static_cast<pid_t>(display.player.process.processId())));
    }
    return samples;
}

/// A leak raises the floor; a request or a decoder that happens to be under way does not.
template <typename Figure>
double least(const std::vector<Usage>& samples, Figure Usage::*figure) {
    return std::ranges::min(samples, {}, figure).*figure;
}

void measure(Figures& figures, const std::string& kind, std::vector<standin::Media> media,
             double pssLimit) {
    standin::Content content;
    content.addSchedule(std::move(media));
    RealDisplay display(content, fullHd);
    display.awaitVerifiedContent();

    watchChanges(display, 60);
    const std::vector<Usage> first = watchChanges(display, 40);
    const std::vector<Usage> all = watchChanges(display, 1000);
    const std::vector<Usage> last(all.end() - 40, all.end());
    const auto growth = [&](auto figure) { return least(last, figure) - least(first, figure); };

    figures.atMost(kind + ": highest PSS",
                   std::ranges::max(all, {}, &Usage::pssMegabytes).pssMegabytes, pssLimit, "MB");
    figures.note(kind + ": highest resident size", all.back().peakResidentMegabytes, "MB");
    // The heap may keep one freed picture more at the end than at the start, and that is 8 MB.
    figures.atMost(kind + ": growth of PSS over 1,000 changes", growth(&Usage::pssMegabytes), 10,
                   "MB");
    figures.atMost(kind + ": growth of descriptors", growth(&Usage::descriptors), 0, "");
    figures.atMost(kind + ": growth of threads", growth(&Usage::threads), 0, "");
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    std::vector<standin::Media> stills;
    std::vector<standin::Media> videos;
    int id = 0;
    for (const QRgb colour : colours) {
        stills.push_back(standin::image(++id, imageBytes(colour, fullHd), 0.08));
        videos.push_back(standin::video(++id, videoBytes({colour, 2s, fullHd, true}), 0.28));
    }

    // Items of two seconds, each handing the screen to another kind of view.
    const std::vector<standin::Media> mixed{
        standin::video(++id, videoBytes({colours[0], 2s, fullHd, true}), 2),
        standin::image(++id, imageBytes(colours[1], fullHd), 2),
        standin::doodle(++id,
                        {{.type = "background", .fields = {{"backgroundColor", colours[2]}}},
                         {.type = "image",
                          .box = {40, 40, 640, 480},
                          .file = {"corner.png", imageBytes(colours[3], {640, 480})}}},
                        2)};

    Figures figures;
    measure(figures, "Stills", stills, 120);
    measure(figures, "Video", videos, 200);
    measure(figures, "Video, image and composed screen", mixed, 200);
    return figures.exitStatus();
}
