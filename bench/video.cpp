// The whole program playing grainy H.264 full screen, side by side with the mpv program playing the
// same file on a screen of the same size: processor time, distinct pictures that reach the screen,
// memory. The mpv program runs twice: at its own defaults, and with the decoding and conversion
// options that ours sets, which is the run that ours must match. They take turns, five times at
// each size, so that the noise of a busy machine shows. The CPU of each player's X server is shown
// beside the player's, as the server's copies of the picture are part of the cost of showing it.
//
// Then a 1080p clip stored on its side, with a quarter turn to make, as a phone stores what it
// films upright. The run to match is mpv's with our options and the same transpose as ours; mpv's
// with our options alone, which turns it with its general rotation filter, is shown beside it.
//
// Then the same clip at 1080p filling a composed screen: under a changing tint, and under a blur
// that grows, each against mpv with our options and a filter of its own that does that work to each
// frame. Last, the composed screen tinted and plain by turns, with a tint too slow to change a
// pixel, so that what a filter costs on its own shows.

#include "bench/support/Clips.h"
#include "bench/support/Figures.h"
#include "bench/support/ScreenPictures.h"
#include "bench/support/Usage.h"
#include "support/Pictures.h"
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

struct Rival {
    const char* name;
    QStringList options;
};

/// What ours plays, and how far its CPU may stray from that of the last rival, the one to match.
struct Ours {
    standin::Content content;
    double ratioLimit = 1.08;
    double ratioGoal = 1.05;
    /// Whether ours must show every frame of the clip.
    bool everyFrame = false;
    /// How much more memory than the one to match ours may take, if bounded.
    std::optional<double> extraMegabytes = 25;
};

const QStringList optionsLikeOurs = {"--vd-lavc-threads=4", "--hwdec=auto-copy",
                                     "--sws-allow-zimg=no"};

/// The last is the one to match: it decodes and converts as ours does, whereas mpv's defaults start
/// a decoding thread for each core and convert with zimg.
const std::vector<Rival> rivalsUpright = {{"mpv", {}}, {"mpv, like ours", optionsLikeOurs}};

/// For the turned clip, which libmpv reads as one to turn three quarters clockwise. With our
/// options alone, mpv turns it with its general rotation filter, which costs several times what a
/// transpose does; the one to match turns it as ours does.
const std::vector<Rival> rivalsTurned = {
    {"mpv", {}},
    {"mpv, like ours", optionsLikeOurs},
    {"mpv, transposed",
     optionsLikeOurs + QStringList{"--video-rotate=no", "--vf=lavfi-transpose=dir=cclock"}}};

/// A tint as slow as this changes no pixel before its 35th second, so that the pictures at the
/// screen are the clip's frames alone; but the frame is tinted again at each of them, as at any
/// strength.
const standin::Animation slowTint{"tintrandomcolor", standin::Animation::Middle, 10 * 3600};

/// An effect on the video layer of a composed screen, and the filter with which the mpv program
/// does the same work to each frame.
struct Filter {
    const char* name;
    standin::Animation effect;
    QString mpvFilter;
    double ratioLimit;
};

/// Both are 30 s long, so that they change all through the span, which lies from about 3.3 s to
/// 11.3 s after they start. The tint eases towards its colour, and is at a share of 0.4 halfway
/// through the span, where mpv blends a colour at a share of 0.3 throughout. The blur eases out to
/// 10 units, 4 pixels of deviation on this screen, and halfway through the span stands at 1.7
/// pixels, which is mpv's.
const Filter filters[] = {
    {"changing tint",
     {"tintrandomcolor", standin::Animation::Middle, 30},
     "lavfi=[drawbox=c=red@0.3:t=fill]",
     1.15},
    {"growing blur", {"blurout", standin::Animation::Middle, 30}, "lavfi=[gblur=sigma=1.7]", 1.5},
};

/// What one player did over the span.
struct Turn {
    Usage used;
    /// User and system time of the X server that shows the player's pictures.
    double screenSeconds = 0;
    /// Of the thread that runs our event loop.
    std::optional<double> loopSeconds;
    /// Distinct pictures in a row across the middle of the screen.
    int pictures = 0;
    /// The mpv program's own count of the frames it showed, to check the count at the screen.
    std::optional<int> ownCount;
};

/// Tries `done` about every half millisecond; raises `std::runtime_error` when `process` ends or
/// `patience` passes first.
void await(ChildProcess& process, const std::function<bool()>& done,
           std::chrono::milliseconds patience = 2min) {
    const QDeadlineTimer deadline(patience);
    while (!done()) {
        if (!process.running())
            throw std::runtime_error(process.program().toStdString() + " ended");
        if (deadline.hasExpired())
            throw std::runtime_error("Waited in vain for " + process.program().toStdString());
        std::this_thread::sleep_for(500us);
    }
}

/// One row across the middle of the screen, which every frame of the clip changes.
QRect band(const Format& format) {
    return {0, format.size.height() / 2, format.size.width(), 1};
}

/// The player, its screen and what it shows there.
struct Watched {
    ChildProcess& player;
    const TestScreen& screen;
    const ScreenPictures& pictures;
    /// Our event loop's thread is the process's first.
    bool ours = false;
    std::function<int()> ownCount;
};

/// The warm-up, then the span. The span begins half a frame after the count of pictures steps, so
/// that both its edges lie between steps: a player that keeps time shows the same number of
/// pictures in it, turn after turn.
Turn measure(const Watched& watched) {
    std::this_thread::sleep_for(warmUp);
    const int last = watched.pictures.count();
    // A frozen player fails the bench rather than holding it up.
    await(
        watched.player, [&] { return watched.pictures.count() != last; }, 10s);
    std::this_thread::sleep_for(std::chrono::microseconds(1s) / framesPerSecond / 2);

    const auto group = static_cast<pid_t>(watched.player.processId());
    const auto server = static_cast<pid_t>(watched.screen.serverProcess());
    const auto ownCount = [&] {
        return watched.ownCount ? std::optional(watched.ownCount()) : std::nullopt;
    };
    const auto loopSeconds = [&] {
        return watched.ours ? std::optional(Usage::threadSeconds(group, group)) : std::nullopt;
    };
    const auto start = std::chrono::steady_clock::now();
    const int picturesBefore = watched.pictures.count();
    const std::optional<int> ownBefore = ownCount();
    const Usage before = Usage::ofGroup(group);
    const double serverBefore = Usage::of(server).cpuSeconds;
    const std::optional<double> loopBefore = loopSeconds();
    std::this_thread::sleep_until(start + span);
    const int picturesAfter = watched.pictures.count();
    const std::optional<int> ownAfter = ownCount();
    const Usage after = Usage::ofGroup(group);
    const double serverAfter = Usage::of(server).cpuSeconds;
    const std::optional<double> loopAfter = loopSeconds();
    Turn turn{.used = after,
              .screenSeconds = serverAfter - serverBefore,
              .loopSeconds = loopAfter ? std::optional(*loopAfter - *loopBefore) : std::nullopt,
              .pictures = picturesAfter - picturesBefore,
              .ownCount = ownAfter ? std::optional(*ownAfter - *ownBefore) : std::nullopt};
    turn.used.cpuSeconds -= before.cpuSeconds;
    turn.used.userSeconds -= before.userSeconds;
    turn.used.systemSeconds -= before.systemSeconds;
    return turn;
}

Turn ours(const standin::Content& content, const Format& format) {
    RealDisplay display(content, format.size);
    const ScreenPictures pictures(display.screen, band(format));
    display.awaitVerifiedContent();
    const int before = pictures.count();
    display.await([&] { return pictures.count() >= before + firstPictures; });
    return measure({.player = display.player.process,
                    .screen = display.screen,
                    .pictures = pictures,
                    .ours = true});
}

/// The clip as the one item of a schedule.
standin::Content alone(const QByteArray& clip) {
    standin::Content content;
    content.addSchedule(
        {standin::video(1, clip, std::chrono::duration<double>(clipLength).count())});
    return content;
}

/// The clip filling a composed screen, with these effects on its layer.
standin::Content composed(const QByteArray& clip, const Format& format,
                          const std::vector<standin::Animation>& effects) {
    standin::Media doodle = standin::doodle(1,
                                            {{.type = "video",
                                              .box = {{}, format.size},
                                              .file = {"clip.mp4", clip},
                                              .animations = effects}},
                                            10 * std::chrono::duration<double>(clipLength).count());
    doodle.size = format.size;
    standin::Content content;
    content.addSchedule({doodle});
    return content;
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
    return measure({.player = mpv, .screen = display, .pictures = pictures, .ownCount = [&] {
                        return questions.framesShown();
                    }});
}

void printHeading() {
    std::printf("%-5s %-15s %10s %10s %10s %10s %7s %10s %9s %9s %10s\n", "turn", "player", "user",
                "system", "CPU", "loop", "ours to", "X server", "pictures", "own count", "PSS");
}

/// `ratio` is ours to this player's CPU.
void printTurn(int turn, const char* player, const Turn& played,
               std::optional<double> ratio = std::nullopt) {
    const QString own = played.ownCount ? QString::number(*played.ownCount) : "";
    const QString loop =
        played.loopSeconds ? QString::number(*played.loopSeconds, 'f', 2) + " s" : "";
    std::printf("%-5d %-15s %8.2f s %8.2f s %8.2f s %10s %7s %8.2f s %9d %9s %7.0f MB\n", turn,
                player, played.used.userSeconds, played.used.systemSeconds, played.used.cpuSeconds,
                qPrintable(loop), qPrintable(ratio ? QString::number(*ratio, 'f', 3) : ""),
                played.screenSeconds, played.pictures, qPrintable(own), played.used.pssMegabytes);
    std::fflush(stdout);
}

/// The clip's frames in the span. A player that shows more has flickered, as from A to black to B,
/// which could hide a frame that it dropped; one more is allowed for an edge of the span.
constexpr int mostPictures = framesPerSecond * int(span.count()) + 1;

void boundPictures(Figures& figures, const std::string& what, const std::vector<Turn>& played) {
    const auto pictures = [](const Turn& turn) { return turn.pictures; };
    figures.atMost(what + ", worst turn", std::ranges::max(played, {}, pictures).pictures,
                   mostPictures, "pictures");
}

QByteArray clipFor(const Format& format) {
    return grainyClip({.size = format.size,
                       .framesPerSecond = framesPerSecond,
                       .megabitsPerSecond = format.megabitsPerSecond,
                       .length = clipLength});
}

/// Stored with its sides swapped and a display matrix that turns it a quarter counter-clockwise,
/// to fill the format's screen.
QByteArray turnedClipFor(const Format& format) {
    return turnedVideoBytes(grainyClip({.size = format.size.transposed(),
                                        .framesPerSecond = framesPerSecond,
                                        .megabitsPerSecond = format.megabitsPerSecond,
                                        .length = clipLength}),
                            90);
}

/// Ours against `rivals`, the last of which is the one to match.
void compare(Figures& figures, const std::string& name, const Format& format,
             const QByteArray& clip, const std::vector<Rival>& rivals, const Ours& match) {
    const TempFolder folder;
    const QString file = folder.write("clip.mp4", clip);
    const Rival& likeOurs = rivals.back();

    std::printf("\n%s: %dx%d at %d Mbit/s, %lld s after %lld s of warm-up, load average %s\n",
                name.c_str(), format.size.width(), format.size.height(), format.megabitsPerSecond,
                static_cast<long long>(span.count()), static_cast<long long>(warmUp.count()),
                loadAverage().c_str());
    printHeading();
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
            ourTurn = ours(match.content, format);
        for (size_t step = 0; step < std::size(rivals); ++step) {
            const size_t rival = oursFirst ? std::size(rivals) - 1 - step : step;
            played[rival] = mpv(file, format, rivals[rival]);
        }
        if (!oursFirst)
            ourTurn = ours(match.content, format);
        printTurn(turn, "ours", ourTurns.emplace_back(ourTurn));
        for (size_t rival = 0; rival < std::size(rivals); ++rival) {
            rivalTurns[rival].push_back(played[rival]);
            ratios[rival].push_back(ourTurn.used.cpuSeconds / played[rival].used.cpuSeconds);
            printTurn(turn, rivals[rival].name, played[rival], ratios[rival].back());
        }
    }

    const auto user = [](const Turn& turn) { return turn.used.userSeconds; };
    const auto system = [](const Turn& turn) { return turn.used.systemSeconds; };
    const auto pictures = [](const Turn& turn) { return turn.pictures; };
    const auto pss = [](const Turn& turn) { return turn.used.pssMegabytes; };
    const auto screen = [](const Turn& turn) { return turn.screenSeconds; };
    const auto noteUse = [&](const std::string& player, const std::vector<Turn>& played) {
        figures.note(name + ": user time of " + player + ", median", medianOf(played, user), "s");
        figures.note(name + ": system time of " + player + ", median", medianOf(played, system),
                     "s");
        figures.note(name + ": CPU of the X server of " + player + ", median",
                     medianOf(played, screen), "s");
    };
    noteUse("ours", ourTurns);
    const double ourPictures = medianOf(ourTurns, pictures);
    figures.note(name + ": pictures shown by ours, median", ourPictures, "pictures");
    boundPictures(figures, name + ": pictures shown by ours", ourTurns);
    if (match.everyFrame)
        figures.atLeast(name + ": pictures shown by ours, fewest in a turn",
                        std::ranges::min(ourTurns, {}, pictures).pictures,
                        framesPerSecond * double(span.count()), "pictures");
    for (size_t rival = 0; rival < std::size(rivals); ++rival) {
        const std::string player = rivals[rival].name;
        const std::vector<Turn>& played = rivalTurns[rival];
        noteUse(player, played);
        std::ranges::sort(ratios[rival]);
        const std::string ratio = name + ": CPU of ours to " + player + ", median of the turns";
        if (&rivals[rival] == &likeOurs)
            figures.atMost(ratio, ratios[rival][turns / 2], match.ratioLimit, match.ratioGoal,
                           "times");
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
    if (match.extraMegabytes)
        figures.atMost(name + ": PSS of ours, median", ourMemory,
                       medianOf(rivalTurns.back(), pss) + *match.extraMegabytes, "MB");
    else
        figures.note(name + ": PSS of ours, median", ourMemory, "MB");
    for (size_t rival = 0; rival < std::size(rivals); ++rival)
        figures.note(name + ": PSS of " + rivals[rival].name + ", median",
                     medianOf(rivalTurns[rival], pss), "MB");
}

void compareTinted(Figures& figures, const Format& format, const QByteArray& clip) {
    std::printf(
        "\n%s, tinted and plain in a composed screen: %dx%d at %d Mbit/s, %lld s after %lld "
        "s of warm-up, load average %s\n",
        format.name, format.size.width(), format.size.height(), format.megabitsPerSecond,
        static_cast<long long>(span.count()), static_cast<long long>(warmUp.count()),
        loadAverage().c_str());
    printHeading();
    std::vector<Turn> tinted;
    std::vector<Turn> plain;
    std::vector<double> ratios;
    for (int turn = 1; turn <= turns; ++turn) {
        const bool tintedFirst = turn % 2 == 1;
        if (tintedFirst)
            tinted.push_back(ours(composed(clip, format, {slowTint}), format));
        plain.push_back(ours(composed(clip, format, {}), format));
        if (!tintedFirst)
            tinted.push_back(ours(composed(clip, format, {slowTint}), format));
        ratios.push_back(tinted.back().used.cpuSeconds / plain.back().used.cpuSeconds);
        printTurn(turn, "ours, tinted", tinted.back(), ratios.back());
        printTurn(turn, "ours, plain", plain.back());
    }

    const std::string name = std::string(format.name) + ", composed";
    const auto cpu = [](const Turn& turn) { return turn.used.cpuSeconds; };
    const auto loop = [](const Turn& turn) { return turn.loopSeconds.value_or(0); };
    const auto pictures = [](const Turn& turn) { return turn.pictures; };
    const auto pss = [](const Turn& turn) { return turn.used.pssMegabytes; };
    for (const auto& [kind, played] : {std::pair{"tinted", &tinted}, std::pair{"plain", &plain}}) {
        const std::string what = name + ", " + kind;
        figures.note(what + ": CPU of ours, median", medianOf(*played, cpu), "s");
        figures.note(what + ": CPU of our event loop, median", medianOf(*played, loop), "s");
        figures.atLeast(what + ": pictures shown by ours, median", medianOf(*played, pictures),
                        framesPerSecond * double(span.count()), "pictures");
        boundPictures(figures, what + ": pictures shown by ours", *played);
        figures.note(what + ": PSS of ours, median", medianOf(*played, pss), "MB");
    }
    std::ranges::sort(ratios);
    figures.note(name + ": CPU of ours tinted to plain, median of the turns", ratios[turns / 2],
                 "times");
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    // Names on the command line, as the headings begin, keep only those comparisons.
    const QStringList names = application.arguments().mid(1);
    const auto wanted = [&](const std::string& name) {
        return names.isEmpty() || names.contains(QString::fromStdString(name));
    };
    try {
        Figures figures;
        for (const Format& format : formats) {
            if (!wanted(format.name))
                continue;
            const QByteArray clip = clipFor(format);
            compare(figures, format.name, format, clip, rivalsUpright, {alone(clip)});
        }
        const Format& full = formats[0];
        const std::string turnedName = std::string(full.name) + ", turned";
        if (wanted(turnedName)) {
            const QByteArray turned = turnedClipFor(full);
            compare(figures, turnedName, full, turned, rivalsTurned, {alone(turned)});
        }
        const QByteArray clip = clipFor(full);
        for (const Filter& filter : filters) {
            const std::string name = std::string(full.name) + ", composed, " + filter.name;
            if (!wanted(name))
                continue;
            compare(figures, name, full, clip,
                    {{"mpv, filtered", optionsLikeOurs + QStringList{"--vf=" + filter.mpvFilter}}},
                    {.content = composed(clip, full, {filter.effect}),
                     .ratioLimit = filter.ratioLimit,
                     .ratioGoal = 1,
                     .everyFrame = true,
                     // A filtered frame is held twice, as it comes and as it is shown.
                     .extraMegabytes = std::nullopt});
        }
        if (wanted(std::string(full.name) + ", tinted and plain"))
            compareTinted(figures, full, clip);
        return figures.exitStatus();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
}
