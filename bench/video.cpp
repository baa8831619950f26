// The whole program playing grainy H.264 full screen, side by side with the mpv program playing the
// same file on a screen of the same size: processor time, pictures that reach the screen, memory.
// The two take turns, three times at each size, so that the noise of a busy machine shows.

#include "bench/support/Figures.h"
#include "bench/support/ScreenFrames.h"
#include "bench/support/Usage.h"
#include "support/RealDisplay.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <ranges>
#include <thread>

using namespace signage;
using namespace std::chrono_literals;

namespace {

constexpr int framesPerSecond = 30;
constexpr auto clipLength = 15s;
/// Both spans fall inside the first pass through the clip, so neither player's loop is measured.
constexpr auto warmUp = 3s;
constexpr auto span = 8s;
/// Pictures on the screen before the warm-up begins, to know that the video plays.
constexpr int firstPictures = 10;
constexpr int turns = 3;
constexpr double ratioLimit = 1.08;

struct Format {
    const char* name;
    QSize size;
    int megabitsPerSecond;
};

constexpr Format formats[] = {{"1080p", {1920, 1080}, 8}, {"2160p", {3840, 2160}, 20}};

/// What one player did over the span.
struct Turn {
    double cpuSeconds = 0;
    /// Ours as counted at the screen; mpv's by its own statistics.
    int framesShown = 0;
    int framesAtScreen = 0;
    double pssMegabytes = 0;
};

/// Film grain makes every frame unlike the last, as in a camera's footage, so that neither the
/// decoder nor any copy of the picture finds work to skip.
QByteArray grainyClip(const Format& format) {
    const TempFolder folder;
    const QString file = folder.path("clip.mp4");
    const QString source = QString("testsrc2=s=%1x%2:r=%3,noise=alls=24:allf=t")
                               .arg(format.size.width())
                               .arg(format.size.height())
                               .arg(framesPerSecond);
    const QString rate = QString("%1M").arg(format.megabitsPerSecond);
    const QString buffer = QString("%1M").arg(2 * format.megabitsPerSecond);
    if (QProcess::execute("ffmpeg",
                          {"-v",       "error",   "-f",       "lavfi",
                           "-i",       source,    "-t",       QString::number(clipLength.count()),
                           "-c:v",     "libx264", "-preset",  "veryfast",
                           "-b:v",     rate,      "-maxrate", rate,
                           "-bufsize", buffer,    "-pix_fmt", "yuv420p",
                           file}) != 0)
        throw std::runtime_error("ffmpeg could not make the clip");
    QFile clip(file);
    if (!clip.open(QIODevice::ReadOnly))
        throw std::runtime_error("ffmpeg left no clip");
    return clip.readAll();
}

/// Tries `done` every few milliseconds; raises `std::runtime_error` when `process` ends or two
/// minutes pass first.
void await(ChildProcess& process, const std::function<bool()>& done) {
    const QDeadlineTimer patience(2min);
    while (!done()) {
        if (!process.running())
            throw std::runtime_error(process.program().toStdString() + " ended");
        if (patience.hasExpired())
            throw std::runtime_error("Waited in vain for " + process.program().toStdString());
        std::this_thread::sleep_for(5ms);
    }
}

/// The warm-up, then the span, over which `shown` counts the frames shown. The span begins half a
/// frame after a picture reaches the screen, so that its edges lie between frames: a player that
/// keeps time shows the same number of frames in it, turn after turn.
Turn measure(pid_t group, const ScreenFrames& screen, const std::function<int()>& shown) {
    std::this_thread::sleep_for(warmUp);
    const int last = screen.count();
    while (screen.count() == last)
        std::this_thread::sleep_for(200us);
    std::this_thread::sleep_for(std::chrono::microseconds(1s) / framesPerSecond / 2);

    const auto start = std::chrono::steady_clock::now();
    const int shownBefore = shown();
    const int atScreenBefore = screen.count();
    const Usage before = Usage::ofGroup(group);
    std::this_thread::sleep_until(start + span);
    const int shownAfter = shown();
    const int atScreenAfter = screen.count();
    const Usage after = Usage::ofGroup(group);
    return {.cpuSeconds = after.cpuSeconds - before.cpuSeconds,
            .framesShown = shownAfter - shownBefore,
            .framesAtScreen = atScreenAfter - atScreenBefore,
            .pssMegabytes = after.pssMegabytes};
}

Turn ours(const QByteArray& clip, const Format& format) {
    standin::Content content;
    content.addSchedule(
        {standin::video(1, clip, std::chrono::duration<double>(clipLength).count())});
    RealDisplay display(content, format.size);
    const ScreenFrames screen(display.screen.display());
    display.awaitVerifiedContent();
    const int before = screen.count();
    display.await([&] { return screen.count() >= before + firstPictures; });
    return measure(static_cast<pid_t>(display.player.process.processId()), screen,
                   [&] { return screen.count(); });
}

/// Asks a running mpv through its JSON socket.
class MpvQuestions {
public:
    MpvQuestions(const QString& path, ChildProcess& mpv) {
        await(mpv, [&] {
            socket.connectToServer(path);
            return socket.waitForConnected(100);
        });
    }

    double property(const QString& name) {
        const int request = ++requests;
        const QJsonObject question{{"command", QJsonArray{"get_property", name}},
                                   {"request_id", request}};
        socket.write(QJsonDocument(question).toJson(QJsonDocument::Compact) + '\n');
        socket.flush();
        const QDeadlineTimer patience(10s);
        while (!patience.hasExpired()) {
            if (!socket.canReadLine()) {
                socket.waitForReadyRead(100);
                continue;
            }
            // Events arrive on the same socket, unasked.
            const QJsonObject answer = QJsonDocument::fromJson(socket.readLine()).object();
            if (answer["request_id"].toInt() != request)
                continue;
            if (answer["error"].toString() != "success")
                throw std::runtime_error("mpv has no " + name.toStdString() + ": " +
                                         answer["error"].toString().toStdString());
            return answer["data"].toDouble();
        }
        throw std::runtime_error("mpv did not answer about " + name.toStdString());
    }

    /// The frames that playback has reached, less those that were decoded but never drawn.
    int framesShown() {
        return static_cast<int>(property("estimated-frame-number") - property("frame-drop-count") -
                                property("decoder-frame-drop-count"));
    }

private:
    QLocalSocket socket;
    int requests = 0;
};

Turn mpv(const QString& clip, const Format& format) {
    const VirtualScreen display(format.size);
    const ScreenFrames screen(display.display());
    const TempFolder folder;
    ChildProcess mpv;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.display());
    mpv.setProcessEnvironment(environment);
    mpv.setStandardOutputFile(QProcess::nullDevice());
    mpv.setStandardErrorFile(QProcess::nullDevice());
    const QString geometry =
        QString("--geometry=%1x%2+0+0").arg(format.size.width()).arg(format.size.height());
    mpv.launch("mpv", {"--no-config", "--vo=x11", "--profile=sw-fast", "--ao=null", "--osc=no",
                       "--force-window", geometry, "--loop-playlist",
                       "--input-ipc-server=" + folder.path("mpv.socket"), clip});
    MpvQuestions questions(folder.path("mpv.socket"), mpv);
    await(mpv, [&] { return screen.count() >= firstPictures; });
    return measure(static_cast<pid_t>(mpv.processId()), screen,
                   [&] { return questions.framesShown(); });
}

template <typename Figure>
double medianOf(const std::vector<Turn>& turns, Figure figure) {
    std::vector<double> values;
    std::ranges::transform(turns, std::back_inserter(values), figure);
    std::ranges::sort(values);
    return values[values.size() / 2];
}

void compare(Figures& figures, const Format& format) {
    const QByteArray clip = grainyClip(format);
    const TempFolder folder;
    const QString file = folder.write("clip.mp4", clip);

    std::printf("\n%s: %dx%d at %d Mbit/s, %lld s after %lld s of warm-up\n", format.name,
                format.size.width(), format.size.height(), format.megabitsPerSecond,
                static_cast<long long>(span.count()), static_cast<long long>(warmUp.count()));
    std::printf("%-6s %10s %10s %7s %12s %12s %12s %10s %10s\n", "turn", "CPU ours", "CPU mpv",
                "ratio", "frames ours", "frames mpv", "mpv, screen", "PSS ours", "PSS mpv");
    std::vector<Turn> ourTurns;
    std::vector<Turn> mpvTurns;
    std::vector<double> ratios;
    for (int turn = 1; turn <= turns; ++turn) {
        const Turn a = ourTurns.emplace_back(ours(clip, format));
        const Turn b = mpvTurns.emplace_back(mpv(file, format));
        ratios.push_back(a.cpuSeconds / b.cpuSeconds);
        std::printf("%-6d %8.2f s %8.2f s %7.3f %12d %12d %12d %7.0f MB %7.0f MB\n", turn,
                    a.cpuSeconds, b.cpuSeconds, ratios.back(), a.framesShown, b.framesShown,
                    b.framesAtScreen, a.pssMegabytes, b.pssMegabytes);
        std::fflush(stdout);
    }
    std::ranges::sort(ratios);

    const std::string name = format.name;
    const auto cpu = [](const Turn& turn) { return turn.cpuSeconds; };
    const auto frames = [](const Turn& turn) { return turn.framesShown; };
    const auto pss = [](const Turn& turn) { return turn.pssMegabytes; };
    figures.note(name + ": CPU of ours, median", medianOf(ourTurns, cpu), "s");
    figures.note(name + ": CPU of mpv, median", medianOf(mpvTurns, cpu), "s");
    figures.atMost(name + ": CPU of ours to mpv's, median of the turns", ratios[turns / 2],
                   ratioLimit, "times");
    const double mpvFrames = medianOf(mpvTurns, frames);
    figures.note(name + ": frames shown by mpv, median", mpvFrames, "frames");
    // Ours are counted at the screen, which is only as good as its count of mpv's.
    const auto miscount = [](const Turn& turn) {
        return std::abs(turn.framesAtScreen - turn.framesShown);
    };
    figures.atMost(name + ": mpv's frames at the screen against its own count, worst",
                   std::ranges::max(mpvTurns | std::views::transform(miscount)), 1, "frames");
    figures.atLeast(name + ": frames shown by ours, median", medianOf(ourTurns, frames), mpvFrames,
                    "frames");
    figures.note(name + ": PSS of ours, median", medianOf(ourTurns, pss), "MB");
    figures.note(name + ": PSS of mpv, median", medianOf(mpvTurns, pss), "MB");
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    try {
        Figures figures;
        for (const Format& format : formats)
            compare(figures, format);
        return figures.exitStatus();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
}
