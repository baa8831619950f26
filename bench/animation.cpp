// The whole program showing a composed screen on four cores, as a small board has them: a
// photograph that spins without end above a full-screen video of grainy H.264, at 1920 x 1080 and
// 3840 x 2160. Both are watched at the screen, each in an area that only it draws: the spin must
// keep to 60 pictures a second with no wait of more than two intervals, and the video must show
// every frame. Five turns at each size, judged by their medians, so that the noise of a busy
// machine shows. The same spin above a plain background comes first, to show what the screen and
// its watch allow without the video. The X server is bound to the same cores, as a board's display
// server shares them with the player.

#include "bench/support/Clips.h"
#include "bench/support/Figures.h"
#include "bench/support/ScreenPictures.h"
#include "bench/support/Usage.h"
#include "support/RealDisplay.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <random>
#include <thread>

using namespace signage;
using namespace std::chrono_literals;

namespace {

/// The player's cores, as `taskset` takes them.
constexpr const char* boardCores = "0-3";
constexpr int boardCoreCount = 4;
/// As `nice` takes it: other work on the machine then gets about a thirtieth of a core that the
/// player wants.
constexpr int raisedPriority = -15;

constexpr int animationRate = 60;
/// A turn each four seconds: on the row watched, a twentieth of the screen's height from the centre
/// of the turn and more, the photograph's pixels move by one and a half to four pixels between
/// pictures, so that each picture differs from the last.
constexpr double turnSeconds = 4;
/// Two intervals, and the screen is read about every millisecond.
constexpr double longestWaitLimit = 2 * 1000.0 / animationRate + 2;

struct Turn {
    Usage used;
    /// Of the thread that runs the event loop.
    double loopSeconds = 0;
    /// Of the X server, on the same cores.
    double screenSeconds = 0;
    int videoPictures = 0;
    int animationPictures = 0;
    double longestWaitMillis = 0;
};

/// Coarse random grain smoothed out, so that a small turn changes every pixel a little.
QByteArray photograph(QSize size) {
    std::mt19937 random(7);
    std::uniform_int_distribution<QRgb> colour(0, 0xFFFFFF);
    QImage grain(size / 8, QImage::Format_RGB32);
    for (int y = 0; y < grain.height(); ++y) {
        for (int x = 0; x < grain.width(); ++x)
            grain.setPixel(x, y, colour(random));
    }
    QByteArray bytes;
    QBuffer file(&bytes);
    file.open(QIODevice::WriteOnly);
    grain.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(&file, "png");
    return bytes;
}

/// A square of half the screen's height in its middle.
QRect photographBox(QSize screen) {
    const int side = screen.height() / 2;
    return {(screen.width() - side) / 2, (screen.height() - side) / 2, side, side};
}

/// Above the video, or above a plain background where `clip` is empty.
standin::Content composedScreen(const Format& format, const QByteArray& clip) {
    const double playLength = 10 * std::chrono::duration<double>(clipLength).count();
    std::vector<standin::Animation> spins(
        static_cast<size_t>(playLength / turnSeconds),
        {"spinclockwise", standin::Animation::Middle, turnSeconds});
    const QRect box = photographBox(format.size);
    standin::Media doodle = standin::doodle(
        1,
        {clip.isEmpty()
             ? standin::DoodleAsset{.type = "background", .fields = {{"backgroundColor", 0x204060}}}
             : standin::DoodleAsset{.type = "video",
                                    .box = {{}, format.size},
                                    .file = {"clip.mp4", clip}},
         {.type = "image",
          .box = box,
          .file = {"photograph.png", photograph(box.size())},
          .animations = spins}},
        playLength);
    doodle.size = format.size;
    standin::Content content;
    content.addSchedule({doodle});
    return content;
}

/// Binds every thread of the process, and so those it starts, to the board's cores.
void pin(qint64 process) {
    QProcess taskset;
    taskset.setStandardOutputFile(QProcess::nullDevice());
    taskset.start("taskset",
                  {"--all-tasks", "--cpu-list", "--pid", boardCores, QString::number(process)});
    if (!taskset.waitForFinished() || taskset.exitCode() != 0)
        throw std::runtime_error("taskset failed: " + taskset.readAllStandardError().toStdString());
}

Turn play(const Format& format, const QByteArray& clip) {
    RealDisplay display(composedScreen(format, clip), format.size);
    pin(display.screen.serverProcess());
    pin(display.player.process.processId());
    const QSize size = format.size;
    // A row near the top, which the photograph never reaches, and a row across the middle of the
    // photograph, which it always covers and whose pixels its turns move.
    const ScreenPictures video(display.screen, {0, 4, size.width(), 1});
    const int side = size.height() / 10;
    const ScreenPictures animation(
        display.screen, {(size.width() - side) / 2, (size.height() - side) / 2, side, 1});
    display.awaitVerifiedContent();
    const int videoBefore = video.count();
    const int animationBefore = animation.count();
    display.await([&] {
        return (clip.isEmpty() || video.count() >= videoBefore + firstPictures) &&
               animation.count() >= animationBefore + firstPictures;
    });
    // Threads started while the first pinning went on are caught now.
    pin(display.player.process.processId());
    const auto group = static_cast<pid_t>(display.player.process.processId());

    std::this_thread::sleep_for(warmUp);
    // As in the video bench: both edges of the span lie half a frame from the video's steps.
    const int last = video.count();
    // A frozen player fails the bench rather than holding it up.
    if (!clip.isEmpty())
        display.await([&] { return video.count() != last; }, 10s);
    std::this_thread::sleep_for(std::chrono::microseconds(1s) / framesPerSecond / 2);

    const auto start = std::chrono::steady_clock::now();
    const int videoStart = video.count();
    const auto server = static_cast<pid_t>(display.screen.serverProcess());
    const Usage before = Usage::ofGroup(group);
    const double loopBefore = Usage::threadSeconds(group, group);
    const double serverBefore = Usage::of(server).cpuSeconds;
    std::this_thread::sleep_until(start + span);
    const auto end = std::chrono::steady_clock::now();
    const int videoEnd = video.count();
    Turn turn{.used = Usage::ofGroup(group),
              .loopSeconds = Usage::threadSeconds(group, group) - loopBefore,
              .screenSeconds = Usage::of(server).cpuSeconds - serverBefore,
              .videoPictures = videoEnd - videoStart};
    turn.used.cpuSeconds -= before.cpuSeconds;
    turn.used.userSeconds -= before.userSeconds;
    turn.used.systemSeconds -= before.systemSeconds;

    const std::vector seen = animation.between(start, end);
    turn.animationPictures = static_cast<int>(seen.size());
    auto previous = start;
    for (const auto moment : seen) {
        turn.longestWaitMillis =
            std::max(turn.longestWaitMillis,
                     std::chrono::duration<double, std::milli>(moment - previous).count());
        previous = moment;
    }
    return turn;
}

void measure(Figures& figures, const Format& format, const QByteArray& clip) {
    const std::string name = std::string(format.name) + (clip.isEmpty() ? ", no video" : ", video");
    std::printf("\n%s: %dx%d, under a spin on cores %s, %lld s after %lld s of warm-up, load "
                "average %s\n",
                name.c_str(), format.size.width(), format.size.height(), boardCores,
                static_cast<long long>(span.count()), static_cast<long long>(warmUp.count()),
                loadAverage().c_str());
    std::printf("%-5s %10s %10s %10s %10s %10s %10s %10s %12s\n", "turn", "user", "system",
                "of 4 cores", "loop", "X server", "video", "spin", "longest wait");
    const double seconds = std::chrono::duration<double>(span).count();
    const auto share = [&](const Turn& turn) {
        return 100 * turn.used.cpuSeconds / seconds / boardCoreCount;
    };
    std::vector<Turn> played;
    for (int turn = 1; turn <= turns; ++turn) {
        const Turn& last = played.emplace_back(play(format, clip));
        std::printf("%-5d %8.2f s %8.2f s %8.0f %% %8.0f %% %8.0f %% %10d %10d %9.1f ms\n", turn,
                    last.used.userSeconds, last.used.systemSeconds, share(last),
                    100 * last.loopSeconds / seconds, 100 * last.screenSeconds / seconds,
                    last.videoPictures, last.animationPictures, last.longestWaitMillis);
        std::fflush(stdout);
    }

    figures.note(name + ": CPU of the player, share of its cores, median", medianOf(played, share),
                 "%");
    figures.note(
        name + ": CPU of its event loop, share of a core, median",
        medianOf(played, [&](const Turn& turn) { return 100 * turn.loopSeconds / seconds; }), "%");
    // More pictures than frames would be a flicker, as from A to black to B, which could hide one
    // that was dropped; one more is allowed for an edge of the span.
    if (!clip.isEmpty()) {
        figures.atLeast(name + ": video pictures, median",
                        medianOf(played, [](const Turn& turn) { return turn.videoPictures; }),
                        framesPerSecond * seconds, "pictures");
        figures.atMost(name + ": video pictures, worst turn",
                       std::ranges::max(played, {}, &Turn::videoPictures).videoPictures,
                       framesPerSecond * seconds + 1, "pictures");
    }
    // The spin is tied to the clock, so 60 a second shows as a shade less now and then.
    figures.atLeast(
        name + ": spin pictures a second, median",
        medianOf(played, [&](const Turn& turn) { return turn.animationPictures / seconds; }),
        animationRate - 1, "");
    figures.atMost(name + ": spin pictures, worst turn",
                   std::ranges::max(played, {}, &Turn::animationPictures).animationPictures,
                   animationRate * seconds + 1, "pictures");
    figures.atMost(name + ": spin's longest wait for a picture, median",
                   medianOf(played, [](const Turn& turn) { return turn.longestWaitMillis; }),
                   longestWaitLimit, "ms");
}

} // namespace

int main(int argc, char** argv) {
    // A board's cores are the player's own, whereas this machine may be building on all of its
    // cores. Threads and processes started from here take on the priority, the screen's included.
    if (setpriority(PRIO_PROCESS, 0, raisedPriority) != 0)
        std::printf("Runs at the usual priority: %s\n", std::strerror(errno));
    const QCoreApplication application(argc, argv);
    try {
        Figures figures;
        for (const Format& format : formats) {
            measure(figures, format, {});
            measure(figures, format,
                    grainyClip({.size = format.size,
                                .framesPerSecond = framesPerSecond,
                                .megabitsPerSecond = format.megabitsPerSecond,
                                .length = clipLength}));
        }
        return figures.exitStatus();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
}
