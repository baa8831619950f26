// Plays 1080p30 H.264 full screen and compares the cost with that of the mpv program.
#include "bench/support/Figures.h"
#include "bench/support/Usage.h"
#include "graphics/Stage.h"
#include "graphics/VideoView.h"
#include "platform/SystemPlatform.h"
#include "support/TempFolder.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>

#include <sys/resource.h>

#include <iostream>

using namespace signage;

namespace {

constexpr int seconds = 10;
constexpr int framesPerSecond = 30;

/// Runs a program to its end and gives the CPU time it took, in seconds.
double run(const QString& program, const QStringList& arguments) {
    const auto childrenSeconds = [] {
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    };
    const double before = childrenSeconds();
    if (QProcess::execute(program, arguments) != 0)
        throw std::runtime_error(program.toStdString() + " failed");
    return childrenSeconds() - before;
}

class PaintCounter : public QObject {
public:
    int count = 0;

private:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

int measure() {
    const TempFolder folder;
    const QString file = folder.path("clip.mp4");
    run("ffmpeg", QString("-v error -f lavfi -i testsrc2=s=1920x1080:r=%1:d=%2 -c:v libx264 "
                          "-preset veryfast -b:v 8M -pix_fmt yuv420p")
                          .arg(framesPerSecond)
                          .arg(seconds)
                          .split(' ')
                      << file);
    const double yardstick = run("mpv", {"--no-config", "--really-quiet", "--vo=x11",
                                         "--profile=sw-fast", "--geometry=1920x1080+0+0", file});

    SystemPlatform system;
    Stage stage(system.platform().clock, system.platform().diagnostics);
    stage.showFullScreen();
    VideoView view(stage.context(), &stage.surface());
    view.setSize(stage.screenSize());

    PaintCounter paints;
    std::chrono::steady_clock::time_point firstFrame;
    const Subscription subscriptions[] = {
        view.firstFrame.connect([&] {
            firstFrame = std::chrono::steady_clock::now();
            stage.surfaceWidget().installEventFilter(&paints);
        }),
        view.completed.connect([] { QCoreApplication::exit(0); }),
        view.failed.connect([] { QCoreApplication::exit(1); }),
    };
    const Usage before = Usage::of();
    view.setSource(file);
    view.play();
    if (QApplication::exec() != 0)
        throw std::runtime_error("The video did not play");
    const Usage after = Usage::of();
    const double cpuSeconds = after.cpuSeconds - before.cpuSeconds;

    Figures figures;
    figures.atLeast("Frames shown", paints.count, seconds * framesPerSecond, "frames");
    figures.note("CPU time of the video view", cpuSeconds, "s");
    figures.note("CPU time of mpv", yardstick, "s");
    figures.atMost("CPU time relative to mpv", cpuSeconds / yardstick, 1.15, "times");
    figures.note("First frame, with libmpv still to load",
                 std::chrono::duration<double, std::milli>(firstFrame - before.taken).count(),
                 "ms");
    figures.note("Proportional memory", after.pssMegabytes, "MB");
    return figures.exitStatus();
}

} // namespace

int main(int argc, char** argv) {
    const QApplication application(argc, argv);
    try {
        return measure();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
}
