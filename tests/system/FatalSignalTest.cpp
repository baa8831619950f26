#include "platform/Files.h"
#include "playback/SetAsideMedia.h"
#include "support/Pictures.h"
#include "support/RealDisplay.h"
#include "support/SimulatedPlayer.h"

#include <QDeadlineTimer>
#include <QDir>

#include <gtest/gtest.h>

#include <csignal>

namespace signage {
namespace {

using namespace std::chrono_literals;

constexpr QSize screenSize{320, 180};
constexpr QRgb green = 0x20C020;
constexpr QRgb orange = 0xE06020;
constexpr QRgb blue = 0x2040E0;
constexpr int clipID = 2;

standin::Content clipBetweenPictures() {
    standin::Content content;
    content.addSchedule({standin::image(1, imageBytes(green), 2),
                         standin::video(clipID, videoBytes({orange, 4s, screenSize}), 60),
                         standin::image(3, imageBytes(blue), 2)});
    return content;
}

/// A player that a supervisor starts again whenever it ends.
class FatalSignal : public testing::Test {
public:
    /// Waits for the clip, ends the player with `signal` and starts it again.
    void endDuringTheClip(int signal) {
        display.awaitColour(orange);
        ChildProcess& process = display.player.process;
        ::kill(static_cast<pid_t>(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(60'000));
        // What restarts it sees the same end as without the record.
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(process.exitCode(), signal);
        display.player.start();
    }

    /// The colours that the middle of the screen shows for `span`.
    QList<QRgb> coloursFor(std::chrono::milliseconds span) {
        QList<QRgb> seen;
        const QDeadlineTimer deadline(span);
        while (!deadline.hasExpired()) {
            const QRgb colour = display.colour();
            for (const QRgb known : {green, orange, blue}) {
                if (nearColour(colour, known, 24) && !seen.contains(known))
                    seen.append(known);
            }
            std::this_thread::sleep_for(5ms);
        }
        return seen;
    }

    RealDisplay display{clipBetweenPictures(), screenSize};
};

TEST_F(FatalSignal, TwoAbortsDuringAClipSetItAsideAtTheNextStart) {
    endDuringTheClip(SIGABRT);
    endDuringTheClip(SIGABRT);

    display.awaitColour(green);
    const QList<QRgb> seen = coloursFor(10s);
    EXPECT_TRUE(seen.contains(blue));
    EXPECT_FALSE(seen.contains(orange));
    const QString list = QString::fromUtf8(
        readFile(display.player.storage(SetAsideMedia::listFile)).value_or("none"));
    EXPECT_TRUE(list.startsWith(QString::number(clipID) + '_') && list.endsWith(".mp4\n"))
        << list.toStdString();
    // The critical entry that each skip logs is the display loop's own test's: the player sends
    // its first error more than a minute after it starts.
}

TEST_F(FatalSignal, TwoKillsDuringAClipSetNothingAside) {
    endDuringTheClip(SIGKILL);
    endDuringTheClip(SIGKILL);
    EXPECT_NO_THROW(display.awaitColour(orange));
}

} // namespace
} // namespace signage

namespace signage {
namespace {

class SetAsideFile : public PlayerFixture {};

// Only a download of one of its files brings an item back: that of a picture it needs again after a
// start, here. Another item stays set aside.
TEST_F(SetAsideFile, ComesBackWhenItIsDownloadedAnew) {
    server.content.addSchedule({standin::image(1, imageBytes(green), 5)});
    loadContent();
    const QStringList files = QDir(settings.storageFolder).entryList({"1_*.png"}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    kill();
    QFile::remove(folder.path("storage/" + files.front()));
    folder.write("storage/" + QString(SetAsideMedia::listFile),
                 (files.front() + "\nelsewhere.png\n").toUtf8());

    start();
    EXPECT_TRUE(runUntil([this] { return properties().currentMediaIDPlaying == 1; }, 30min));
    EXPECT_EQ(readFile(folder.path("storage/" + QString(SetAsideMedia::listFile))),
              "elsewhere.png\n");
}

} // namespace
} // namespace signage
