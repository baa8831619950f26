#include "LoopFixture.h"
#include "playback/LocalePattern.h"
#include "playback/OverlayFitting.h"

#include <QCoreApplication>
#include <QWidget>

namespace signage {
namespace {

TEST(LocalePattern, WritesEachField) {
    const LocalTime sunday = toLocal(fromLocal({2017, 3, 5, 0, 7, 9, 40}));
    const std::pair<const char*, const char*> cases[] = {
        {"MM-dd-yyyy hh:mm a", "03-05-2017 12:07 AM"},
        {"M/d/yy H:m:ss.SS", "3/5/17 0:7:09.04"},
        {"EEEE, MMMM d", "Sunday, March 5"},
        {"eee MMM MMMMM", "Sun Mar M"},
        {"K k", "0 24"},
        {"G QQQ D w W F Z", "AD Q1 64 10 2 1 -0500"},
        {"h 'o''clock' '' x", "12 o'clock ' x"},
        {"'day d", "day d"},
    };
    for (const auto& [pattern, text] : cases)
        EXPECT_EQ(formatLocalePattern(pattern, sunday), text);
    EXPECT_EQ(formatLocalePattern("h a K", {.hour = 12}), "12 PM 0");
}

using OverlayTexts = PropertiesFixture;

TEST_F(OverlayTexts, FollowTheirKindAndTheDisplaySettings) {
    const auto text = [&](const char* kind, const char* reading = "72") {
        return overlayText(*findOverlayKind(kind), properties,
                           {.now = clock.now(), .currentTempF = [=] { return reading; }});
    };
    EXPECT_EQ(text("date-time"), "06-03-2024\n10:00 AM");
    EXPECT_EQ(text("time-temp", "71.60"), "10:00 AM 71.6°F");
    EXPECT_EQ(text("temp", ""), "-°F");

    properties.tempFormat = "C";
    properties.dateFormat = "d.M.";
    EXPECT_EQ(text("date-temp"), "3.6. 22°C");
    EXPECT_EQ(text("temp", "NONE"), "-°C");

    properties.demoConditions = true;
    EXPECT_EQ(text("temp"), "°C");
    properties.demoConditionData = {{{.value = "90"}, {.value = "1"}}};
    EXPECT_EQ(text("temp"), "90°C");

    properties.displayAlias = "Lobby";
    EXPECT_EQ(text("alias"), "Lobby");
    properties.displayAlias = "Main Street";
    EXPECT_EQ(text("alias"), "Main Street ");
}

using Overlay = LoopFixture;

/// The format that trying one size after the other arrives at.
TextFormat fittedStepByStep(const TextField& field, QSizeF room) {
    TextFormat format{.size = 8, .colour = 0xFFFFFF, .align = TextAlign::Centre};
    const auto measured = [&] { return field.measure(field.text(), format); };
    const auto usePixelFaceIfSmall = [&] {
        if (format.size <= 10) {
            format.font = "LEDfont";
            format.size = 8;
        }
    };
    while (measured().height() < room.height() - 4 && format.size < 600)
        ++format.size;
    --format.size;
    usePixelFaceIfSmall();
    while (measured().width() > room.width() - 3 && format.size > 0)
        --format.size;
    usePixelFaceIfSmall();
    return format;
}

TEST_F(Overlay, IsFittedToTheSizeThatSteppingFinds) {
    for (const QSizeF size : {QSizeF(1920, 1080), {360, 640}, {192, 48}, {96, 32}, {48, 8}}) {
        layers.updateGroupSize({}, size);
        for (const char* text : {"9°F", "10:00 AM", "06-03-2024\n10:00 AM", "06-03-2024 -°F",
                                 "The Internationale Airport at Gate B "}) {
            layers.textOverlay.setText(text);
            fitOverlayText(layers);
            EXPECT_EQ(layers.textOverlay.format(),
                      fittedStepByStep(layers.textOverlay, size + QSizeF(0, 4)))
                << text << " at height " << size.height();
        }
    }
}

TEST_F(Overlay, KeepsTheDashOfAMissingTemperatureWithItsUnit) {
    layers.updateGroupSize({}, {96, 32});
    addPackage(1, {{11, 1, "image", imageBytes(red), "date-temp"}});
    start();
    const auto lines = layers.textOverlay.ranges(TextUnit::Lines);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(layers.textOverlay.text().left(lines.front().length), "06-03-2024");
}

class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }

    int paints = 0;
};

TEST_F(Overlay, RepaintsOnlyWhenTheClockTextChanges) {
    addPackage(1, {{11, 600, "image", imageBytes(red), "time"}});
    start();
    awaitDecoders(stage);
    PaintCounter counter;
    stage.surfaceWidget().installEventFilter(&counter);
    const auto paintsIn = [&](int seconds) {
        counter.paints = 0;
        for (int turn = 0; turn < seconds * 2; ++turn) {
            clock.advance(500ms);
            QCoreApplication::processEvents();
        }
        return counter.paints;
    };

    paintsIn(5);
    const QImage before = renderSurface(stage);
    EXPECT_EQ(paintsIn(50), 0);
    EXPECT_EQ(paintsIn(10), 1);
    EXPECT_EQ(layers.textOverlay.text(), "10:01 AM");
    EXPECT_NE(renderSurface(stage), before);
}

TEST_F(Overlay, DoesNotOutliveItsItem) {
    addPackage(1, {{11, 1, "image", imageBytes(red), "date"},
                   {12, 1},
                   {13, 1, "image", imageBytes(red), "temp"},
                   {14, 1, "image", imageBytes(red), "horoscope"}});
    start();
    for (const bool shown : {true, false, true, false}) {
        awaitDecoders(stage);
        EXPECT_EQ(layers.textOverlay.isVisible(), shown);
        secondsToNextMedia();
    }
}

TEST_F(Overlay, KeepsItsClockRunningOverAPictureThatMissingFilesLeaveInPlace) {
    addPackage(1, {{11, 5, "image", imageBytes(red), "time"}});
    addPackage(2, {{21, 5, "image", ""}});
    start();
    database.query("UPDATE basic_advertisements SET ready = 0 WHERE packageID = 1");
    clock.advance(65s);
    EXPECT_TRUE(layers.textOverlay.isVisible());
    EXPECT_EQ(layers.textOverlay.text(), "10:01 AM");
}

} // namespace
} // namespace signage
