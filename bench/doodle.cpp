// What composed screens cost at 1920 x 1080, painted into a real window by one core.

#include "bench/support/Figures.h"
#include "bench/support/Usage.h"
#include "core/Media.h"
#include "graphics/Stage.h"
#include "graphics/tween/Timeline.h"
#include "platform/SystemPlatform.h"
#include "screen/doodle/DoodleScreen.h"
#include "support/Pictures.h"
#include "support/StoreFixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QWidget>

#include <malloc.h>
#include <sched.h>

using namespace signage;

namespace {

constexpr QSize fullHd{1920, 1080};

/// Binds this thread, and those it starts, to the core that it is running on.
void keepToOneCore() {
    // CPU_ZERO comes first because a local cpu_set_t starts with undefined bits, any of which
    // could let in another core. The 0 given to sched_setaffinity means the calling thread.
    cpu_set_t cores;
    CPU_ZERO(&cores);
    CPU_SET(sched_getcpu(), &cores);
    sched_setaffinity(0, sizeof cores, &cores);
}

std::vector<Animation> steps(std::initializer_list<const char*> identifiers, double playLength) {
    std::vector<Animation> list;
    for (const char* identifier : identifiers)
        list.push_back({.identifier = identifier, .playLength = playLength, .category = 0});
    return list;
}

/// A doodle layer on a full-screen stage, refreshed as the display loop does it.
class Rig : QObject {
public:
    // The event filter goes on the surface's widget alone, so runFor counts the paint events of
    // that one widget. The refresh timer starts last, once the screen that it refreshes has its
    // references and dimensions.
    Rig() {
        stage.setSurfaceSize(fullHd);
        stage.showFullScreen();
        stage.surfaceWidget().installEventFilter(this);
        screen.initializeCoreReferences([] { return nullptr; }, properties);
        screen.setDimensions(fullHd.width(), fullHd.height());
        refresh.start();
    }

    /// A photograph under three more of 640 by 480, an outlined text of 40 characters and a clock.
    std::vector<DoodleAsset> scene(const std::vector<Animation>& imageSteps,
                                   const std::vector<Animation>& textSteps) {
        // The order is fixed, and main relies on it: index 0 is the full-screen photograph, 1 to 3
        // are the smaller ones, then come the text and the clock.
        std::vector assets{photo({{}, fullHd})};
        for (const QPoint corner : {QPoint(40, 80), QPoint(640, 300), QPoint(1240, 80)}) {
            assets.push_back(photo({corner, QSize(640, 480)}));
            assets.back().animations = imageSteps;
        }
        DoodleAsset text{.x = 60,
                         .y = 900,
                         .type = "text",
                         .text = "Forty-characters-of-text,all-on-the-move",
                         .fontSize = 88,
                         .fontColor = 0xFFD166,
                         .outlineSize = 4,
                         .formatVersion = 4};
        // Copied before the text gets its animations, so the clock shares the text's style but has
        // no steps of its own.
        DoodleAsset clock = text;
        text.animations = textSteps;
        clock.y = 600;
        clock.dynamicText = 1;
        clock.dynamicTextType = "time";
        clock.dynamicFormat = "L:NN A";
        assets.insert(assets.end(), {text, clock});
        return assets;
    }

    // Clears the last composition before building the next. The previous handler lives until
    // showDoodle has returned its successor. Waiting for the decoders and handling pending events
    // here keeps that work out of a runFor that follows, and inside the time that measureRebuilds
    // takes.
    void show(const std::vector<DoodleAsset>& assets) {
        screen.clearDoodleScreen();
        handler =
            screen.showDoodle(assets, {.width = fullHd.width(), .height = fullHd.height()}, {});
        awaitDecoders(stage);
        QApplication::processEvents();
    }

    struct Load {
        double framesASecond;
        double cpuPercent;
    };

    // Runs the event loop until the timer quits it, then divides the paints by the time asked for:
    // 300 paints in 5 s give 60 frames a second. The count is reset just before the loop, so
    // paints from show are left out.
    Load runFor(Millis time) {
        QEventLoop loop;
        Timer end(platform.clock, time, [&] { loop.quit(); });
        end.start();
        paints = 0;
        const Usage before = Usage::of();
        loop.exec();
        return {paints / Seconds(time).count(), Usage::of().cpuPercentSince(before)};
    }

private:
    // Adds one for a paint event and nothing for others. Returning false lets the widget still
    // receive the event.
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }

    // The file is named by width alone, so the three boxes of 640 share photo640.jpg, apart from
    // the full-screen photo1920.jpg. Grain is drawn at an eighth of the size, 80 by 60 for 640 by
    // 480, and smoothed up.
    DoodleAsset photo(QRect box) {
        const QString path = folder.path(QString("photo%1.jpg").arg(box.width()));
        QImage grain(box.size() / 8, QImage::Format_RGB32);
        for (int y = 0; y < grain.height(); ++y) {
            for (int x = 0; x < grain.width(); ++x)
                grain.setPixel(x, y, platform.random.between(0, 0xFFFFFF));
        }
        grain.scaled(box.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation).save(path);
        return {.x = box.x(),
                .y = box.y(),
                .width = box.width(),
                .height = box.height(),
                .type = "image",
                .mediaFileLocation = path,
                .formatVersion = 4,
                .androidFileLocation = path};
    }

    // Members are built in this order and destroyed in reverse: the platform reference needs
    // system, properties needs the folder, and screen needs the stage. The handler and the refresh
    // timer go before the screen.
    SystemPlatform system;
    Platform& platform = system.platform();
    TempFolder folder;
    Properties properties{testSettings(folder), platform.clock, platform.random};
    Stage stage{platform.clock, platform.diagnostics};
    DoodleScreen screen{stage.context(), platform.random, &stage.surface()};
    Timer refresh{platform.clock, 50ms, [this] { screen.refreshDoodleScreen(); }};
    std::unique_ptr<AnimationHandler> handler;
    int paints = 0;
};

void measureMotion(Figures& figures, Rig& rig, const std::string& what,
                   const std::vector<DoodleAsset>& assets) {
    rig.show(assets);
    const Rig::Load load = rig.runFor(5s);
    // The frames are tied to the clock, so 60 a second shows as a shade less now and then.
    figures.atLeast(what + ": frames a second", load.framesASecond, 59, "");
    // A percentage of a second is 10 ms, so 30 % at 60 frames a second is 10 * 30 / 60 = 5 ms a
    // frame. The limit is one whole interval, about 16.7 ms.
    figures.atMost(what + ": CPU time a frame", 10 * load.cpuPercent / load.framesASecond,
                   1000.0 / 60, "ms");
}

double heapMegabytes() {
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks, such as big pictures, may be mapped on their own and are counted in hblkhd,
    // not in uordblks, so the sum needs both.
    return static_cast<double>(heap.uordblks + heap.hblkhd) / 1e6;
}

/// The verdict goes by the heap in use. The PSS wanders by a decoded photograph or so, as the
/// allocator keeps freed pages or hands them back.
void measureRebuilds(Figures& figures, Rig& rig, const std::vector<DoodleAsset>& assets) {
    const auto rebuild = [&](int times) {
        for (int done = 0; done < times; ++done)
            rig.show(assets);
        return Usage::of();
    };
    // A hundred rebuilds first, so that what is allocated once and kept is not taken for growth.
    const Usage warm = rebuild(100);
    const double warmHeap = heapMegabytes();
    constexpr int rebuilds = 1000;
    const Usage later = rebuild(rebuilds);
    figures.note("CPU time of a rebuild, decoding included",
                 (later.cpuSeconds - warm.cpuSeconds) * 1000 / rebuilds, "ms");
    // Half a megabyte over 1,000 rebuilds allows about 500 bytes for each.
    figures.atMost("1,000 rebuilds: growth of the heap in use", heapMegabytes() - warmHeap, 0.5,
                   "MB");
    figures.note("1,000 rebuilds: growth of PSS", later.pssMegabytes - warm.pssMegabytes, "MB");
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication: a new thread inherits the mask of the one that starts it,
    // while threads already running would keep theirs.
    keepToOneCore();
    const QApplication application(argc, argv);
    Figures figures;
    // Declared after the application, since widgets need one to exist, and therefore destroyed
    // before it.
    Rig rig;

    measureMotion(figures, rig, "three spins, spinning letters",
                  rig.scene(steps({"spinclockwise"}, 6), steps({"scaleandspintext"}, 6)));
    measureMotion(figures, rig, "three blurred fades, light bar",
                  rig.scene(steps({"blurinfromhidden"}, 6), steps({"lightbar"}, 6)));
    std::vector mixed = rig.scene({}, steps({"typewriter"}, 6));
    mixed[1].animations = steps({"spinclockwise"}, 6);
    mixed[2].animations = steps({"fadein"}, 6);
    mixed[3].animations = steps({"blurin"}, 6);
    measureMotion(figures, rig, "a spin, a fade, a blur, typewriter", mixed);

    const std::vector brief =
        rig.scene(steps({"blurin", "hold"}, 0.2), steps({"scaleandspintext", "hold"}, 0.2));
    rig.show(brief);
    // Steps of 0.2 are over well within this second, whose result is dropped, so the ten seconds
    // that follow measure the screen at rest.
    rig.runFor(1s);
    figures.atMost("at rest: share of a core", rig.runFor(10s).cpuPercent, 1, "%");

    measureRebuilds(figures, rig, brief);
    return figures.exitStatus();
}
