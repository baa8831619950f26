#include "graphics/video/VideoView.h"

#include "graphics/Group.h"
#include "graphics/ImageView.h"
#include "graphics/SolidRectangle.h"
#include "graphics/StageFixture.h"

#include <QBackingStore>
#include <QHBoxLayout>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTcpServer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>

namespace signage {
namespace {

using testing::ElementsAre;
using namespace std::chrono_literals;

struct VideoViewTest : StageFixture {
    VideoViewTest() { view.setSize(101, 50); }

    QString madeByFfmpeg(const QString& name, const QString& options) {
        return folder.write(name, ffmpegBytes(options, name));
    }

    QString redThenBlue() {
        return madeByFfmpeg("two.mp4", "-i color=red:32x16:d=0.3[a];color=blue:32x16:d=0.3[b];"
                                       "[a][b]concat -pix_fmt yuv420p");
    }

    /// Whole blocks of 64 pixels wide, which the decoder can draw straight into.
    static constexpr QSize filledSize{256, 100};

    /// In a window whose rows the decoder can draw straight into.
    void showFillingTheWindow() {
        stage.setSurfaceSize(filledSize);
        stage.showWindowed(filledSize);
        view.setSize(filledSize.width(), filledSize.height());
    }

    /// Red, then blue, as wide as `showFillingTheWindow` makes the window.
    QString fillingRedThenBlue(double redSeconds, double blueSeconds, int framesPerSecond = 25) {
        return madeByFfmpeg("turn.mp4", QString("-i color=red:256x100:r=%3:d=%1[a];"
                                                "color=blue:256x100:r=%3:d=%2[b];"
                                                "[a][b]concat -pix_fmt yuv420p")
                                            .arg(redSeconds)
                                            .arg(blueSeconds)
                                            .arg(framesPerSecond));
    }

    bool awaitColour(QRgb colour) {
        return pumpUntil([&] { return nearColour(shownAt(100, 49), colour); });
    }

    bool awaitNotice(const QString& notice) {
        return pumpUntil([&] { return notices.contains(notice); });
    }

    /// What the shown window holds now.
    const QImage& window() {
        return *static_cast<const QImage*>(stage.window().backingStore()->paintDevice());
    }

    /// What the shown window holds, once what is waiting has been painted.
    QRgb inWindowAt(int x, int y) {
        pumpUntil([] { return false; }, std::chrono::milliseconds(100));
        return colourAt(shownInWindow(stage.window()), x, y);
    }

    /// Plays `clip` in a loop and calls `check` at its first picture, which is copied into the
    /// window, and again once its frames are drawn straight into it.
    void atFirstAndLaterPictures(const QString& clip, const std::function<void()>& check) {
        view.setLooping(true);
        view.setSource(clip);
        awaitDecoders(stage);
        view.play();
        for (const auto wait : {0ms, 1200ms}) {
            const auto started = std::chrono::steady_clock::now();
            pumpUntil([&] { return std::chrono::steady_clock::now() - started > wait; });
            check();
        }
    }

    Subscription note(Signal<>& signal, const char* name) {
        return signal.connect([this, name] { notices.append(name); });
    }

    VideoView view{context, &surface};
    QStringList notices;
    Subscription subscriptions[4] = {note(view.ready, "ready"), note(view.firstFrame, "frame"),
                                     note(view.completed, "completed"),
                                     note(view.failed, "failed")};
};

TEST_F(VideoViewTest, WaitsOnItsFirstFramePlaysAndKeepsTheLast) {
    view.setSource(redThenBlue());
    EXPECT_TRUE(view.loading());
    awaitDecoders(stage);
    EXPECT_THAT(notices, ElementsAre("ready", "frame"));
    EXPECT_TRUE(nearColour(shownAt(0, 0), red));
    EXPECT_EQ(inkBounds(), QRect(0, 0, 101, 50));
    EXPECT_FALSE(view.playing());

    for (int round = 0; round < 2; ++round) {
        notices.clear();
        view.play();
        EXPECT_TRUE(view.playing());
        ASSERT_TRUE(awaitNotice("completed"));
        EXPECT_THAT(notices, ElementsAre("completed"));
        EXPECT_FALSE(view.playing());
        EXPECT_TRUE(awaitColour(blue));
    }

    view.stop();
    EXPECT_TRUE(awaitColour(red));
    view.setSource({});
    EXPECT_TRUE(inkBounds().isEmpty());
}

TEST_F(VideoViewTest, LoopsUntilToldNotTo) {
    view.setAutoPlay(true);
    view.setLooping(true);
    view.setSource(redThenBlue());
    ASSERT_TRUE(awaitColour(blue));
    ASSERT_TRUE(awaitColour(red));
    EXPECT_THAT(notices, ElementsAre("ready", "frame"));

    view.setLooping(false);
    EXPECT_TRUE(awaitNotice("completed"));
}

TEST_F(VideoViewTest, SeveralPlayAtOnceAndBlend) {
    view.setSource(folder.write("clip.final", videoBytes({.colour = blue, .sound = true})));
    view.play();
    auto above = std::make_unique<VideoView>(context, &surface);
    above->setSize(20, 20);
    above->setOpacity(0.5);
    above->setSource(folder.write("clip.txt", videoBytes({.colour = red})));
    awaitDecoders(stage);
    EXPECT_TRUE(nearColour(shownAt(10, 10), 0x800080));

    const auto destroyer = above->completed.connect([&] { above.reset(); });
    above->play();
    EXPECT_TRUE(pumpUntil([&] { return !above && notices.contains("completed"); }));
}

// A video that fills the window's width is drawn into the window's own pixels. What lies over it
// must still show, blend with it and leave it whole when it moves or shrinks between frames.
TEST_F(VideoViewTest, FillingTheWindowItShowsUnderWhatLiesAbove) {
    showFillingTheWindow();
    SolidRectangle moving(white, &surface);
    moving.setPos(10, 10);
    moving.setSize(40, 40);
    SolidRectangle veil(white, &surface);
    veil.setPos(100, 10);
    veil.setSize(20, 20);
    veil.setOpacity(0.5);
    SolidRectangle multiplied(white, &surface);
    multiplied.setPos(150, 10);
    multiplied.setSize(20, 20);
    multiplied.setBlendMode(BlendMode::Multiply);

    view.setLooping(true);
    view.setAutoPlay(true);
    view.setSource(folder.write("green.mp4", videoBytes({.colour = green, .length = 1s})));
    const auto started = std::chrono::steady_clock::now();
    pumpUntil([&] { return std::chrono::steady_clock::now() - started > 1500ms; });
    view.pause();

    struct Expected {
        QPoint at;
        QRgb colour;
    };
    const auto check = [&](std::initializer_list<Expected> cases) {
        for (const auto& [at, colour] : cases) {
            const QRgb shown = inWindowAt(at.x(), at.y());
            EXPECT_TRUE(nearColour(shown, colour))
                << at.x() << "," << at.y() << ": " << std::hex << shown;
            // A compositor reads the alpha of a window that has it.
            if (window().hasAlphaChannel()) {
                EXPECT_EQ(qAlpha(window().pixel(at)), 255) << at.x() << "," << at.y();
            }
        }
    };
    check({{{100, 80}, green}, {{20, 20}, white}, {{110, 20}, 0x80FF80}, {{160, 20}, green}});
    moving.setSize(20, 20);
    check({{{40, 40}, green}, {{15, 15}, white}});
    moving.setPos(60, 50);
    check({{{15, 15}, green}, {{70, 60}, white}, {{100, 80}, green}});
    view.play();
    check({{{15, 15}, green}, {{70, 60}, white}, {{110, 20}, 0x80FF80}, {{160, 20}, green}});

    // With nothing above that blends by a mode, the fourth byte is left undefined; then one starts
    // to blend over the paused video, which draws nothing more.
    multiplied.setBlendMode(BlendMode::Normal);
    const auto unblended = std::chrono::steady_clock::now();
    pumpUntil([&] { return std::chrono::steady_clock::now() - unblended > 1s; });
    view.pause();
    check({{{160, 20}, white}});
    multiplied.setBlendMode(BlendMode::Multiply);
    check({{{160, 20}, green}, {{100, 80}, green}});
    // It grows in a repaint of the whole picture, which still holds it.
    multiplied.setSize(40, 40);
    view.update();
    check({{{185, 45}, green}, {{160, 20}, green}});
}

// Something that turns above the video changes before every frame, mostly within what was kept of
// the picture under it. The frames then go through images of their own, and back into the window
// once it stops: the picture must follow the video throughout and keep no trace of the turns.
TEST_F(VideoViewTest, AnAnimationAboveLeavesThePictureWhole) {
    showFillingTheWindow();
    SolidRectangle turning(white, &surface);
    turning.setPos(100, 30);
    turning.setSize(40, 40);
    turning.setTransformOriginPoint(20, 20);
    view.setAutoPlay(true);
    view.setSource(fillingRedThenBlue(0.8, 1.6));
    awaitDecoders(stage);
    auto step = std::chrono::steady_clock::now();
    int angle = 0;
    const auto turnOn = [&] {
        if (std::chrono::steady_clock::now() - step > 8ms) {
            step = std::chrono::steady_clock::now();
            angle = (angle + 3) % 90;
            turning.setRotation(angle);
        }
    };
    ASSERT_TRUE(pumpUntil([&] {
        turnOn();
        return nearColour(colourAt(window(), 10, 50), blue);
    }));
    const auto blueAt = std::chrono::steady_clock::now();
    pumpUntil([&] {
        turnOn();
        return std::chrono::steady_clock::now() - blueAt > 300ms;
    });
    turning.setRotation(0);
    ASSERT_TRUE(awaitNotice("completed"));

    // Turned, the square's corners reach 28 pixels from its centre at (120, 50).
    const QImage shown = shownInWindow(stage.window());
    for (int x = 0; x < 256; x += 3) {
        EXPECT_TRUE(nearColour(colourAt(shown, x, 25), blue)) << x;
        if (std::abs(x - 100) > 1 && std::abs(x - 140) > 1) {
            const QRgb expected = x > 100 && x < 140 ? white : blue;
            EXPECT_TRUE(nearColour(colourAt(shown, x, 50), expected))
                << x << ": " << std::hex << colourAt(shown, x, 50);
        }
    }
}

TEST_F(VideoViewTest, HiddenWhileDrawnInTheWindowItKeepsItsPace) {
    showFillingTheWindow();
    view.setSource(folder.write("green.mp4", videoBytes({.colour = green, .length = 2s})));
    awaitDecoders(stage);
    const auto started = std::chrono::steady_clock::now();
    view.play();
    pumpUntil([&] { return std::chrono::steady_clock::now() - started > 1s; });
    view.setVisible(false);
    ASSERT_TRUE(awaitNotice("completed"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2500ms);
}

/// A card in the middle of a widget laid over the whole window, which leaves the rest of the
/// window to the widgets beneath, as the start screen does.
class Cards : public QWidget {
public:
    static constexpr QRect card{64, 25, 128, 50};

    explicit Cards(QWidget& window) : QWidget(&window) {
        auto* whole = new QHBoxLayout(&window);
        whole->setContentsMargins({});
        whole->addWidget(this);
        hide();
    }

private:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(card, Qt::white); }
};

// Hidden, transparent or covered, the view leaves its place in the window to whatever paints there.
// Shown again while paused, it draws no new frame, and must not show what was painted meanwhile.
TEST_F(VideoViewTest, ShownAgainWhilePausedItShowsItsPicture) {
    showFillingTheWindow();
    Group layer(&surface);
    view.setParentItem(&layer);
    Cards cards(stage.window());
    view.setAutoPlay(true);
    view.setLooping(true);
    view.setSource(folder.write("green.mp4", videoBytes({.colour = green, .length = 2s})));
    const auto playFor = [&](std::chrono::milliseconds span) {
        view.play();
        const auto started = std::chrono::steady_clock::now();
        pumpUntil([&] { return std::chrono::steady_clock::now() - started > span; });
        view.pause();
    };
    playFor(1500ms);

    struct Way {
        const char* name;
        std::function<void(bool)> show;
        /// What the middle of the window shows meanwhile, if it is painted before the view shows.
        std::optional<QRgb> meanwhile;
    };
    const Way ways[] = {
        {"hidden", [&](bool shown) { view.setVisible(shown); }, black},
        {"transparent", [&](bool shown) { view.setOpacity(shown ? 1 : 0); }, black},
        {"parent transparent", [&](bool shown) { layer.setOpacity(shown ? 1 : 0); }, black},
        {"parent transparent unpainted", [&](bool shown) { layer.setOpacity(shown ? 1 : 0); }, {}},
        {"parent hidden", [&](bool shown) { layer.setVisible(shown); }, black},
        {"off the stage", [&](bool shown) { view.setParentItem(shown ? &layer : nullptr); }, black},
        {"under cards", [&](bool shown) { cards.setVisible(!shown); }, white},
    };
    for (const auto& [name, show, meanwhile] : ways) {
        SCOPED_TRACE(name);
        // Its frames are drawn into the window again, which then alone holds the picture.
        playFor(300ms);
        ASSERT_TRUE(nearColour(inWindowAt(100, 50), green));
        show(false);
        if (meanwhile) {
            ASSERT_TRUE(nearColour(inWindowAt(100, 50), *meanwhile));
        }
        show(true);
        EXPECT_TRUE(nearColour(inWindowAt(100, 50), green)) << std::hex << inWindowAt(100, 50);
    }
}

// A playing video takes up a tint or a blur with its next frame, and a paused one at once. The
// screen then shows the blend towards the tint's colour, and what an image of the same picture
// shows under the same blur.
TEST_F(VideoViewTest, UnderATintOrABlurItShowsWhatAStillPictureWould) {
    showFillingTheWindow();
    if (stage.window().screen()->depth() < 24)
        GTEST_SKIP()
            << "A window of fewer than 8 bits a channel cannot show a blend within a level";
    view.setAutoPlay(true);
    view.setLooping(true);
    view.setSource(madeByFfmpeg("bars.mp4", "-i smptebars=s=256x100:d=1 -pix_fmt yuv420p"));
    awaitDecoders(stage);
    const auto settle = [&] {
        const auto started = std::chrono::steady_clock::now();
        pumpUntil([&] { return std::chrono::steady_clock::now() - started > 300ms; });
        return shownInWindow(stage.window());
    };
    const QImage plain = settle().convertToFormat(QImage::Format_RGB32);
    ImageView image(context, &surface);
    image.setSize(filledSize.width(), filledSize.height());
    image.setVisible(false);
    const QString still = folder.path("still.png");
    ASSERT_TRUE(plain.save(still));
    image.setSource(still);
    awaitDecoders(stage);

    constexpr QRgb colour = 0x3080F0;
    constexpr double share = 0.4;
    const auto tinted = [&] {
        QImage blend = plain;
        for (int y = 0; y < blend.height(); ++y) {
            for (int x = 0; x < blend.width(); ++x) {
                const QRgb was = blend.pixel(x, y);
                const auto mix = [&](int (*channel)(QRgb)) {
                    return qRound(std::lerp(channel(was), channel(colour), share));
                };
                blend.setPixel(x, y, qRgb(mix(qRed), mix(qGreen), mix(qBlue)));
            }
        }
        return blend;
    };
    const auto asImage = [&] {
        // A blurred edge lets through what lies below.
        view.setVisible(false);
        image.setVisible(true);
        const QImage shown = settle();
        image.setVisible(false);
        view.setVisible(true);
        return shown;
    };
    struct Filter {
        const char* name;
        std::function<void(Visual&, bool on)> set;
        std::function<QImage()> expected;
        int tolerance;
    };
    const Filter filters[] = {
        {"tint",
         [](Visual& visual, bool on) {
             visual.setTint({colour, on ? share : 0});
         },
         tinted, 1},
        {"blur", [](Visual& visual, bool on) { visual.setBlur(on ? 6 : 0, on ? 6 : 0); }, asImage,
         2},
    };
    for (const bool playing : {true, false}) {
        playing ? view.play() : view.pause();
        for (const auto& [name, set, expected, tolerance] : filters) {
            SCOPED_TRACE(std::string(name) + (playing ? ", playing" : ", paused"));
            set(view, true);
            set(image, true);
            const QImage filtered = settle();
            EXPECT_LE(largestDifference(filtered, expected()), tolerance);
            EXPECT_GT(largestDifference(filtered, plain), 20);
            set(view, false);
            set(image, false);
        }
    }
}

// Where something beneath the video paints first, the window holds that, not the picture, by the
// time that the view sees a widget laid over it.
TEST_F(VideoViewTest, UnderCardsOverSomethingItShowsItsPicture) {
    showFillingTheWindow();
    Group layer(&surface);
    SolidRectangle beneath(red, &layer);
    beneath.setSize(256, 100);
    view.setParentItem(&layer);
    Cards cards(stage.window());
    view.setAutoPlay(true);
    view.setLooping(true);
    view.setSource(folder.write("green.mp4", videoBytes({.colour = green, .length = 2s})));
    const auto started = std::chrono::steady_clock::now();
    pumpUntil([&] { return std::chrono::steady_clock::now() - started > 1500ms; });
    view.pause();
    ASSERT_TRUE(nearColour(inWindowAt(10, 10), green));
    for (const bool covered : {true, false}) {
        SCOPED_TRACE(covered ? "covered" : "uncovered");
        cards.setVisible(covered);
        for (const QPoint at : {QPoint(10, 10), QPoint(100, 50)}) {
            if (!(covered && Cards::card.contains(at))) {
                EXPECT_TRUE(nearColour(inWindowAt(at.x(), at.y()), green))
                    << std::hex << inWindowAt(at.x(), at.y());
            }
        }
    }
}

// libmpv hands a frame over ahead of its time, which is read on the library's own clock. Read in
// the wrong unit, that time is either long past or very far ahead, and the frame is shown early. So
// it would be if a repaint of the whole picture between two frames converted it again, as a
// dimmer's fade above the video repaints it. libmpv hands a frame over once the one before is
// shown, so at two frames a second and half a second ahead, a frame shown early is shown half a
// second early, by far more than anything that holds up the start of playback.
TEST_F(VideoViewTest, NoFrameIsShownBeforeItIsDue) {
    showFillingTheWindow();
    view.setHandOverAhead(500ms);
    const QString clip = fillingRedThenBlue(1, 1, 2);
    for (const bool repainted : {false, true}) {
        SCOPED_TRACE(repainted ? "repainted" : "quiet");
        view.setSource(clip);
        awaitDecoders(stage);
        const auto started = std::chrono::steady_clock::now();
        auto repaint = started;
        view.play();
        ASSERT_TRUE(pumpUntil([&] {
            if (repainted && std::chrono::steady_clock::now() - repaint > 4ms) {
                repaint = std::chrono::steady_clock::now();
                view.update();
            }
            return nearColour(colourAt(window(), 100, 50), blue);
        }));
        EXPECT_GE(std::chrono::steady_clock::now() - started, 1000ms);
    }
}

// With no frames coming after the first, a filter shows as soon as it is set.
TEST_F(VideoViewTest, SoundAlonePlaysOverBlack) {
    view.setSource(madeByFfmpeg("tone.wav", "-i sine=d=1"));
    view.play();
    ASSERT_TRUE(awaitNotice("frame"));
    clock.advance(1s);
    view.setTint({red, 1});
    EXPECT_EQ(shownAt(50, 25), red);
    ASSERT_TRUE(awaitNotice("completed"));
    EXPECT_THAT(notices, ElementsAre("ready", "frame", "completed"));
}

// A filter set just after a frame waits for the next, and where none comes, it shows once frames
// have stopped for a while all the same.
TEST_F(VideoViewTest, AFilterSetJustBeforeFramesStopStillShows) {
    view.setSource(madeByFfmpeg("long tone.wav", "-i sine=d=5"));
    view.play();
    ASSERT_TRUE(awaitNotice("frame"));
    view.setTint({red, 1});
    clock.advance(1s);
    pumpUntil([] { return false; }, 300ms);
    EXPECT_EQ(shownAt(50, 25), red);
    EXPECT_FALSE(notices.contains("completed"));
}

/// The mpv program's picture of a clip's first frame, at the size that it gives it.
QImage mpvPicture(const QString& clip) {
    const TempFolder pictures;
    const QStringList arguments = {
        "--no-config", "--really-quiet", "--ao=null", "--frames=1", "--vo=image",
        "--vo-image-format=png", "--vo-image-outdir=" + pictures.path(),
        // Converted for the screen, rather than tagged with the clip's own colours.
        "--vo-image-tag-colorspace=no", "--vo-image-high-bit-depth=no",
        // Read as the player reads it, which for Matroska is not mpv's default.
        "--demuxer=lavf", clip};
    EXPECT_EQ(QProcess::execute("mpv", arguments), 0);
    return QImage(pictures.path("00000001.png"));
}

/// How `picture` shows on a black screen of `size`, stretched to it.
QImage onBlack(const QImage& picture, QSize size) {
    QImage shown(size, QImage::Format_RGB32);
    shown.fill(Qt::black);
    QPainter(&shown).drawImage(shown.rect(), picture);
    return shown;
}

// Owners bring clips with alpha of their own, from motion-graphics tools, and clips mastered for a
// wide gamut or for HDR. Each must show what the mpv program shows of it, whatever played before:
// as the first frame, copied into the window, and later, drawn straight into it.
TEST_F(VideoViewTest, EachClipShowsWhatMpvShows) {
    showFillingTheWindow();
    const QString picture = "-i color=%1:256x100:r=25:d=1%2 ";
    // Tagged on the frames as well as in the container, since some encoders take the one and some
    // the other.
    const QString wide = ",scale=out_color_matrix=bt2020:out_range=tv,format=%1,setparams="
                         "color_primaries=bt2020:colorspace=bt2020nc:color_trc=%2";
    const QString tags = "-colorspace bt2020nc -color_primaries bt2020 -color_trc %1";
    // A mid-grey with one standard's matrix and primaries, and a curve, which ffmpeg names one way
    // on the frames and another in the container.
    const QString grey = picture.arg("0x808080", ",setparams=color_primaries=%1:colorspace=%1:"
                                                 "color_trc=%2") +
                         "-pix_fmt yuv420p -colorspace %1 -color_primaries %1 -color_trc %3";
    struct Clip {
        const char* name;
        QString options;
        QRgb expected;
        /// mpv's image output re-encodes an SDR curve other than BT.709's, which mpv on a screen
        /// keeps as it stands, as the view does: the clip's levels must then come out as coded,
        /// closer than re-encoding to BT.709's curve moves them (8 or more at a mid-grey), but with
        /// room for a 16-bit screen's steps.
        bool curveKept = false;
    };
    const Clip clips[] = {
        {"plain.mp4", picture.arg("0x20c040", "") + "-pix_fmt yuv420p", 0x20C040},
        {"animation.mov", picture.arg("red@0.5", ",format=argb") + "-c:v qtrle", 0x7F0000},
        {"master.mov",
         picture.arg("red@0.5", ",format=yuva444p10le") + "-c:v prores_ks -profile:v 4444",
         0x7F0000},
        {"wide.mp4",
         picture.arg("0x20c040", wide.arg("yuv420p", "bt2020-10")) + tags.arg("bt2020-10"),
         0x00C700},
        {"hdr.mp4",
         picture.arg("0x20c040", wide.arg("yuv420p10le", "smpte2084")) +
             "-c:v libx265 -x265-params log-level=error " + tags.arg("smpte2084"),
         0x00FF00},
        {"wide-animation.mkv",
         picture.arg("0x20c040@0.5", ",format=argb" + wide.arg("yuva444p10le", "bt709")) +
             "-c:v ffv1 " + tags.arg("bt709"),
         0x006500},
        {"pal.mp4", grey.arg("bt470bg", "bt470bg", "gamma28"), 0x808080, true},
        {"ntsc.mp4", grey.arg("smpte170m", "bt470m", "gamma22"), 0x808080, true},
        // Linear light, as a renderer or compositing tool may write it: no screen's curve, so it is
        // encoded for the screen as mpv encodes it.
        {"linear.mp4", grey.arg("bt709", "linear", "linear"), 0xBFBFBF},
    };
    const QPoint centre(128, 50);
    for (const auto& [name, options, expected, curveKept] : clips) {
        SCOPED_TRACE(name);
        const QString clip = madeByFfmpeg(name, options);
        if (!curveKept) {
            const QRgb shownByMpv =
                colourAt(onBlack(mpvPicture(clip), filledSize), centre.x(), centre.y());
            ASSERT_TRUE(nearColour(shownByMpv, expected)) << std::hex << shownByMpv;
        }
        atFirstAndLaterPictures(clip, [&] {
            const QRgb shown = inWindowAt(centre.x(), centre.y());
            EXPECT_TRUE(nearColour(shown, expected, curveKept ? 5 : 12)) << std::hex << shown;
            if (window().hasAlphaChannel()) {
                EXPECT_EQ(qAlpha(window().pixel(centre)), 255);
            }
        });
    }
}

// A phone stores what it films upright as pictures on their side, with a turn for the player to
// make, and so do many cameras and screen recorders. Each quarter of such a clip must show where
// the mpv program puts it on a black screen, stretched to the view like any clip, from the first
// picture on, whatever its colours: a phone's HDR clip, or one with alpha from a motion-graphics
// tool. A turn that the stream's pictures alone carry is not made, but the clip plays as it is
// stored.
TEST_F(VideoViewTest, ATurnedClipShowsAsMpvTurnsIt) {
    showFillingTheWindow();
    const QSize stored(320, 180);
    /// An upright clip of quarters, made once for all the turns of it.
    struct Source {
        QString stem;
        QString extension;
        QByteArray bytes;
        QString file;
    };
    const auto made = [&](const QString& stem, const QuarterCoding& coding) {
        QByteArray bytes = quarteredVideoBytes(stored, 1s, coding);
        const QString file = folder.write(stem + "." + coding.extension, bytes);
        return Source{stem, coding.extension, std::move(bytes), file};
    };
    const Source h264 = made("h264", {});
    // HLG, as phones record HDR, in the container that some of them write.
    const Source phoneHdr = made(
        "hlg",
        {",scale=out_color_matrix=bt2020:out_range=tv,format=yuv420p10le,setparams="
         "color_primaries=bt2020:colorspace=bt2020nc:color_trc=arib-std-b67 -c:v libx265 "
         "-x265-params log-level=error -colorspace bt2020nc -color_primaries bt2020 -color_trc "
         "arib-std-b67",
         "mov"});
    const Source halfOpaque =
        made("prores", {",format=rgba,colorchannelmixer=aa=0.5,format=yuva444p10le "
                        "-c:v prores_ks -profile:v 4444",
                        "mov"});
    const QPoint spots[] = {{64, 25}, {192, 25}, {64, 75}, {192, 75}};
    struct Turn {
        int degrees;
        const Source& source;
        TurnKept kept = TurnKept::InTheContainer;
    };
    const Turn turns[] = {{0, h264},
                          {90, h264},
                          {180, h264},
                          {270, h264},
                          {90, h264, TurnKept::InThePictures},
                          {90, phoneHdr},
                          {270, halfOpaque}};
    for (const auto& [degrees, source, kept] : turns) {
        const bool inPictures = kept == TurnKept::InThePictures;
        SCOPED_TRACE(testing::Message() << source.stem.toStdString() << ", " << degrees
                                        << (inPictures ? " in the pictures" : ""));
        const QString clip =
            degrees ? folder.write(QString("%1-%2%3.%4")
                                       .arg(source.stem)
                                       .arg(degrees)
                                       .arg(inPictures ? "p" : "", source.extension),
                                   turnedVideoBytes(source.bytes, degrees, kept, source.extension))
                    : source.file;
        const QImage turned = mpvPicture(clip);
        ASSERT_EQ(turned.size(), degrees % 180 ? stored.transposed() : stored);
        const QImage expected = onBlack(inPictures ? mpvPicture(source.file) : turned, filledSize);
        atFirstAndLaterPictures(clip, [&] {
            inWindowAt(0, 0);
            const QImage shownNow = shownInWindow(stage.window());
            for (const QPoint spot : spots) {
                const QRgb shown = colourAt(shownNow, spot.x(), spot.y());
                const QRgb shownByMpv = colourAt(expected, spot.x(), spot.y());
                EXPECT_TRUE(nearColour(shown, shownByMpv))
                    << spot.x() << "," << spot.y() << ": " << std::hex << shown << " for "
                    << shownByMpv;
            }
        });
    }
}

TEST_F(VideoViewTest, ABadFileOrADisguisedPlaylistFailsAndReachesNothingElse) {
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    const QByteArray address =
        "http://127.0.0.1:" + QByteArray::number(server.serverPort()) + "/a.ts\n";
    folder.write("other.mp4", videoBytes());

    for (const QString& source : {
             folder.path("missing"),
             QString::fromUtf8(address).trimmed(),
             folder.write("empty.mp4", {}),
             folder.write("cut.mp4", videoBytes().left(300)),
             folder.write("list.mp4", "#EXTM3U\n" + address),
             folder.write("stream.m3u8", "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\n" +
                                             address + "#EXT-X-ENDLIST\n"),
             folder.write("joined.mp4", "ffconcat version 1.0\nfile other.mp4\n"),
             folder.write("huge.mp4", "YUV4MPEG2 W16000 H16000 F25:1 C420\nFRAME\nabc"),
         }) {
        SCOPED_TRACE(source.toStdString());
        notices.clear();
        view.setSource(source);
        view.play();
        awaitDecoders(stage);
        EXPECT_THAT(notices, testing::AnyOf(ElementsAre("failed"), ElementsAre("ready", "failed")));
        EXPECT_FALSE(view.playing() || view.loading());
        EXPECT_TRUE(stderrLines.join('\n').contains(source));
        EXPECT_FALSE(server.hasPendingConnections());
    }
}

TEST_F(VideoViewTest, OnlyTheLatestSourceIsHeard) {
    const QString first = folder.write("first", videoBytes({.colour = red}));
    for (int round = 0; round < 10; ++round) {
        view.setSource(first);
        QCoreApplication::processEvents();
    }
    notices.clear();
    view.setSource(folder.write("second", videoBytes({.colour = green})));
    awaitDecoders(stage);
    EXPECT_THAT(notices, ElementsAre("ready", "frame"));
    EXPECT_TRUE(nearColour(shownAt(5, 5), green));
}

} // namespace
} // namespace signage
