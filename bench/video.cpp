// The whole program playing grainy H.264 full screen, side by side with the mpv program playing the
// same file on a screen of the same size: processor time, distinct pictures that reach the screen,
// memory. The mpv program runs twice: at its own defaults, and with the decoding and conversion
// options that ours sets, which is the run that ours must match. They take turns, five times at
// each size, so that the noise of a busy machine shows.

#include "bench/support/Clips.h"
#include "bench/support/Figures.h"
#include "bench/support/ScreenPictures.h"
#include "bench/support/Usage.h"
#include "support/RealDisplay.h"
#include "support/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <thread>

using namespace signage;
using namespace std::chrono_literals;

namespace {

/// Against the mpv program with our decoding options.
constexpr double ratioLimit = 1.08;
constexpr double ratioGoal = 1.05;
constexpr double extraMegabytes = 25;

struct Rival {
    const char* name;
    QStringList options;
};

/// The last is the one to match: it decodes and converts as ours does, whereas mpv's defaults start
/// a decoding thread for each core and convert with zimg.
const Rival rivals[] = {
    {"mpv", {}},
    {"mpv, like ours", {"--vd-lavc-threads=4", "--hwdec=auto-copy", "--sws-allow-zimg=no"}}};
const Rival& likeOurs = std::end(rivals)[-1];

/// What one player did over the span.
struct Turn {
    Usage used;
    /// Distinct pictures in a row across the middle of the screen.
    int pictures = 0;
    /// The mpv program's own count of the frames it showed, to check the count at the screen.
    std::optional<int> ownCount;
};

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

/// One row across the middle of the screen, which every frame of the clip changes.
QRect band(const Format& format) {
    return {0, format.size.height() / 2, format.size.width(), 1};
}

/// The warm-up, then the span. The span begins half a frame after the count of pictures steps, so
/// that both its edges lie between steps: a player that keeps time shows the same number of
/// pictures in it, turn after turn.
Turn measure(pid_t group, const ScreenPictures& pictures,
             const std::function<int()>& ownCount = {}) {
    std::this_thread::sleep_for(warmUp);
    const int last = pictures.count();
    while (pictures.count() == last)
        std::this_thread::sleep_for(500us);
    std::this_thread::sleep_for(std::chrono::microseconds(1s) / framesPerSecond / 2);

    const auto start = std::chrono::steady_clock::now();
    const int picturesBefore = pictures.count();
    const std::optional<int> ownBefore = ownCount ? std::optional(ownCount()) : std::nullopt;
    const Usage before = Usage::ofGroup(group);
    std::this_thread::sleep_until(start + span);
    const int picturesAfter = pictures.count();
    const std::optional<int> ownAfter = ownCount ? std::optional(ownCount()) : std::nullopt;
    const Usage after = Usage::ofGroup(group);
    Turn turn{.used = after,
              .pictures = picturesAfter - picturesBefore,
              .ownCount = ownCount ? std::optional(*ownAfter - *ownBefore) : std::nullopt};
    turn.used.cpuSeconds -= before.cpuSeconds;
    turn.used.userSeconds -= before.userSeconds;
    turn.used.systemSeconds -= before.systemSeconds;
    return turn;
}

Turn ours(const QByteArray& clip, const Format& format) {
    standin::Content content;
    content.addSchedule(
        {standin::video(1, clip, std::chrono::duration<double>(clipLength).count())});
    RealDisplay display(content, format.size);
    const ScreenPictures pictures(display.screen, band(format));
    display.awaitVerifiedContent();
    const int before = pictures.count();
    display.await([&] { return pictures.count() >= before + firstPictures; });
    return measure(static_cast<pid_t>(display.player.process.processId()), pictures);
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

Turn mpv(const QString& clip, const Format& format, const Rival& rival) {
    const VirtualScreen display(format.size);
    const ScreenPictures pictures(display, band(format));
    const TempFolder folder;
    ChildProcess mpv;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display.display());
    mpv.setProcessEnvironment(environment);
    mpv.setStandardOutputFile(QProcess::nullDevice());
    mpv.setStandardErrorFile(QProcess::nullDevice());
    const QString geometry =
        QString("--geometry=%1x%2+0+0").arg(format.size.width()).arg(format.size.height());
    mpv.launch("mpv", QStringList{"--no-config", "--vo=x11", "--profile=sw-fast", "--ao=null",
                                  "--osc=no", "--force-window", geometry, "--loop-playlist",
                                  "--input-ipc-server=" + folder.path("mpv.socket")} +
                          rival.options + QStringList{clip});
    MpvQuestions questions(folder.path("mpv.socket"), mpv);
    await(mpv, [&] { return pictures.count() >= firstPictures; });
    return measure(static_cast<pid_t>(mpv.processId()), pictures,
                   [&] { return questions.framesShown(); });
}

/// `ratio` is ours to this player's CPU.
void printTurn(int turn, const char* player, const Turn& played,
               std::optional<double> ratio = std::nullopt) {
    const QString own = played.ownCount ? QString::number(*played.ownCount) : "";
    std::printf("%-5d %-15s %8.2f s %8.2f s %8.2f s %7s %9d %9s %7.0f MB\n", turn, player,
                played.used.userSeconds, played.used.systemSeconds, played.used.cpuSeconds,
                qPrintable(ratio ? QString::number(*ratio, 'f', 3) : ""), played.pictures,
                qPrintable(own), played.used.pssMegabytes);
    std::fflush(stdout);
}

void compare(Figures& figures, const Format& format) {
    const QByteArray clip = grainyClip({.size = format.size,
                                        .framesPerSecond = framesPerSecond,
                                        .megabitsPerSecond = format.megabitsPerSecond,
                                        .length = clipLength});
    const TempFolder folder;
    const QString file = folder.write("clip.mp4", clip);

    std::printf("\n%s: %dx%d at %d Mbit/s, %lld s after %lld s of warm-up, load average %s\n",
                format.name, format.size.width(), format.size.height(), format.megabitsPerSecond,
                static_cast<long long>(span.count()), static_cast<long long>(warmUp.count()),
                loadAverage().c_str());
    std::printf("%-5s %-15s %10s %10s %10s %7s %9s %9s %10s\n", "turn", "player", "user", "system",
                "CPU", "ours to", "pictures", "own count", "PSS");
    std::vector<Turn> ourTurns;
    std::vector<std::vector<Turn>> rivalTurns(std::size(rivals));
    std::vector<std::vector<double>> ratios(std::size(rivals));
    for (int turn = 1; turn <= turns; ++turn) {
        // The run to match plays next to ours, after it and before it by turns, so that the
        // machine's changes of pace weigh alike on both.
        const bool oursFirst = turn % 2 == 1;
        Turn ourTurn;
        std::vector<Turn> played(std::size(rivals));
        if (oursFirst)
            ourTurn = ours(clip, format);
        for (size_t step = 0; step < std::size(rivals); ++step) {
            const size_t rival = oursFirst ? std::size(rivals) - 1 - step : step;
            played[rival] = mpv(file, format, rivals[rival]);
        }
        if (!oursFirst)
            ourTurn = ours(clip, format);
        printTurn(turn, "ours", ourTurns.emplace_back(ourTurn));
        for (size_t rival = 0; rival < std::size(rivals); ++rival) {
            rivalTurns[rival].push_back(played[rival]);
            ratios[rival].push_back(ourTurn.used.cpuSeconds / played[rival].used.cpuSeconds);
            printTurn(turn, rivals[rival].name, played[rival], ratios[rival].back());
        }
    }

    const std::string name = format.name;
    const auto user = [](const Turn& turn) { return turn.used.userSeconds; };
    const auto system = [](const Turn& turn) { return turn.used.systemSeconds; };
    const auto pictures = [](const Turn& turn) { return turn.pictures; };
    const auto pss = [](const Turn& turn) { return turn.used.pssMegabytes; };
    const auto noteUse = [&](const std::string& player, const std::vector<Turn>& played) {
        figures.note(name + ": user time of " + player + ", median", medianOf(played, user), "s");
        figures.note(name + ": system time of " + player + ", median", medianOf(played, system),
                     "s");
    };
    noteUse("ours", ourTurns);
    const double ourPictures = medianOf(ourTurns, pictures);
    figures.note(name + ": pictures shown by ours, median", ourPictures, "pictures");
    for (size_t rival = 0; rival < std::size(rivals); ++rival) {
        const std::string player = rivals[rival].name;
        const std::vector<Turn>& played = rivalTurns[rival];
        noteUse(player, played);
        std::ranges::sort(ratios[rival]);
        const std::string ratio = name + ": CPU of ours to " + player + ", median of the turns";
        if (&rivals[rival] == &likeOurs)
            figures.atMost(ratio, ratios[rival][turns / 2], ratioLimit, ratioGoal, "times");
        else
            figures.note(ratio, ratios[rival][turns / 2], "times");
        // Ours are counted only as well as the screen counts mpv's.
        const auto miscount = [](const Turn& turn) {
            return std::abs(turn.pictures - *turn.ownCount);
        };
        figures.atMost(name + ": " + player + " at the screen against its own count, worst",
                       miscount(std::ranges::max(played, {}, miscount)), 1, "pictures");
        figures.atLeast(name + ": pictures shown by ours against " + player + ", median",
                        ourPictures, medianOf(played, pictures), "pictures");
    }
    const double ourMemory = medianOf(ourTurns, pss);
    figures.atMost(name + ": PSS of ours, median", ourMemory,
                   medianOf(rivalTurns.back(), pss) + extraMegabytes, "MB");
    for (size_t rival = 0; rival < std::size(rivals); ++rival)
        figures.note(name + ": PSS of " + rivals[rival].name + ", median",
                     medianOf(rivalTurns[rival], pss), "MB");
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
