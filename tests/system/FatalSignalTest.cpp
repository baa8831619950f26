#include "platform/Files.h"
#include "playback/SetAsideMedia.h"
#include "support/Pictures.h"
#include "support/RealDisplay.h"
#include "support/SetAsideEntries.h"
#include "support/SimulatedPlayer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <csignal>

namespace signage {
namespace {

using namespace std::chrono_literals;

constexpr QSize screenSize{320, 180};
constexpr QRgb green = 0x20C020;
constexpr QRgb orange = 0xE06020;
constexpr QRgb blue = 0x2040E0;
constexpr int itemID = 2;

/// The item that the player dies at, which shows orange.
enum class Item { ClipBetweenPictures, ClipAlone, ComposedScreenBetweenPictures };

/// A run ended by the command to restart, as the player ends itself every night.
constexpr int orderly = 0;

struct Row {
    const char* name;
    Item item;
    /// How each run ends while the item shows, a signal's number or `orderly`.
    std::vector<int> endings;
    bool setAside;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

standin::Content contentWith(Item item) {
    standin::Media shown = standin::video(itemID, videoBytes({orange, 4s, screenSize}), 60);
    if (item == Item::ComposedScreenBetweenPictures) {
        // Far more assets than a death could name in a line of their files.
        std::vector<standin::DoodleAsset> assets{
            {.type = "background", .fields = {{"backgroundColor", orange}}}};
        for (int asset = 0; asset < 80; ++asset) {
            assets.push_back({.type = "image",
                              .box = {asset * 8, 0, 8, 8},
                              .file = {QString("corner-%1.png").arg(asset), imageBytes(blue)}});
        }
        shown = standin::doodle(itemID, assets, 60);
    }
    standin::Content content;
    if (item == Item::ClipAlone)
        content.addSchedule({shown});
    else
        content.addSchedule({standin::image(1, imageBytes(green), 2), shown,
                             standin::image(3, imageBytes(blue), 2)});
    return content;
}

/// A player that a supervisor starts again whenever it ends, ended in each run as the row says.
class FatalSignal : public testing::TestWithParam<Row> {
public:
    void end(RealDisplay& display, int ending) {
        ChildProcess& process = display.player.process;
        if (ending == orderly) {
            // From the server rather than over the command socket, whose port another program
            // may have taken while the player was down.
            display.server->with([](standin::ContentServer& server) {
                server.commands.push_back({"DISPLAY", "RESTART"});
            });
        } else {
            ::kill(static_cast<pid_t>(process.processId()), ending);
        }
        ASSERT_TRUE(process.waitForFinished(60'000)) << display.player.output().toStdString();
        // What restarts it sees the same end as without the record.
        EXPECT_EQ(std::pair(process.exitStatus(), process.exitCode()),
                  std::pair(ending == orderly ? QProcess::NormalExit : QProcess::CrashExit, ending))
            << display.player.output().toStdString();
    }

    /// The colours that the middle of the screen shows for `span`.
    static QList<QRgb> coloursFor(RealDisplay& display, std::chrono::milliseconds span) {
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
};

// An item is set aside only where the last two runs both died of a fatal signal while it showed,
// and only while something else can play. Every other end of a run breaks the row.
TEST_P(FatalSignal, TheNextStartShowsWhatIsExpected) {
    const Row& row = GetParam();
    RealDisplay display{contentWith(row.item), screenSize};
    // In the sanitised build, the leak check that an orderly end runs finds a block that libmpv's
    // own threads hold while a clip plays. Leaks are looked for elsewhere; the later runs skip it.
    QProcessEnvironment environment = display.player.process.processEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    display.player.process.setProcessEnvironment(environment);
    for (const int ending : row.endings) {
        SCOPED_TRACE(ending);
        display.awaitColour(orange);
        end(display, ending);
        // A compositor may still show the window of the player just gone, which must not pass
        // for the next run's.
        const QDeadlineTimer patience(10s);
        while (nearColour(display.colour(), orange) && !patience.hasExpired())
            std::this_thread::sleep_for(1ms);
        ASSERT_FALSE(patience.hasExpired());
        display.player.start();
    }

    if (!row.setAside) {
        EXPECT_NO_THROW(display.awaitColour(orange));
        return;
    }
    display.awaitColour(green);
    const QList<QRgb> seen = coloursFor(display, 10s);
    EXPECT_TRUE(seen.contains(blue));
    EXPECT_FALSE(seen.contains(orange));
    // The list names the item for people, whatever its size, beside the key that the record holds.
    const QStringList fields =
        QString::fromUtf8(readFile(display.player.storage(SetAsideMedia::listFile)).value_or(""))
            .chopped(1)
            .split('\t');
    ASSERT_GT(fields.size(), 4) << fields.join('\t').toStdString();
    EXPECT_EQ(fields[0], SetAsideMedia::keyOf(fields.mid(4).join('\t')));
    if (row.item == Item::ComposedScreenBetweenPictures) {
        EXPECT_EQ(fields[4], "doodle " + QString::number(itemID));
        EXPECT_EQ(fields.filter(QRegularExpression("^doodlesMedia/")).size(), 80);
    } else {
        EXPECT_TRUE(fields[4].startsWith(QString::number(itemID) + '_') &&
                    fields[4].endsWith(".mp4"))
            << fields[4].toStdString();
    }
}

const Row rows[] = {
    {"TwoAborts", Item::ClipBetweenPictures, {SIGABRT, SIGABRT}, true},
    {"ASegmentationFaultAndABusError", Item::ClipBetweenPictures, {SIGSEGV, SIGBUS}, true},
    {"AnIllegalInstructionAndAnArithmeticFault", Item::ClipBetweenPictures, {SIGILL, SIGFPE}, true},
    {"AbortsBetweenStopsBySignals",
     Item::ClipBetweenPictures,
     {SIGABRT, SIGTERM, SIGABRT, SIGINT, SIGABRT, SIGHUP, SIGABRT, SIGQUIT, SIGABRT, SIGKILL,
      SIGABRT},
     false},
    {"AbortsAroundAnOrderlyEnd", Item::ClipBetweenPictures, {SIGABRT, orderly, SIGABRT}, false},
    {"TwoKills", Item::ClipBetweenPictures, {SIGKILL, SIGKILL}, false},
    {"TwoAbortsAtTheOnlyItem", Item::ClipAlone, {SIGABRT, SIGABRT}, false},
    {"TwoAbortsAtAComposedScreenOfManyAssets",
     Item::ComposedScreenBetweenPictures,
     {SIGABRT, SIGABRT},
     true},
};

INSTANTIATE_TEST_SUITE_P(Runs, FatalSignal, testing::ValuesIn(rows),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.name; });

} // namespace
} // namespace signage

namespace signage {
namespace {

class SetAsideFile : public PlayerFixture {
public:
    /// Loads two pictures, and tells the file of the first.
    QString loadTwoPictures() {
        server.content.addSchedule(
            {standin::image(1, imageBytes(green), 5), standin::image(3, imageBytes(blue), 5)});
        loadContent();
        const QStringList files = QDir(settings.storageFolder).entryList({"1_*.png"}, QDir::Files);
        EXPECT_EQ(files.size(), 1);
        return files.value(0);
    }

    bool firstPlays() {
        return runUntil([this] { return properties().currentMediaIDPlaying == 1; }, 2min);
    }

    const QString list = folder.path("storage/" + QString(SetAsideMedia::listFile));
};

// A download of one of its files brings an item back: that of a picture it needs again after a
// start, here. Another item stays set aside.
TEST_F(SetAsideFile, ComesBackWhenItIsDownloadedAnew) {
    const QString file = loadTwoPictures();
    kill();
    QFile::remove(folder.path("storage/" + file));
    const QByteArray elsewhere = setAsideEntry("elsewhere.png", clock.now());
    folder.write("storage/" + QString(SetAsideMedia::listFile),
                 setAsideEntry(file, clock.now()) + elsewhere);

    start();
    EXPECT_TRUE(firstPlays());
    EXPECT_EQ(readFile(list), elsewhere);
}

// After a day by the clock, a start tries the item again.
TEST_F(SetAsideFile, ComesBackAtAStartADayLater) {
    const QString file = loadTwoPictures();
    kill();
    folder.write("storage/" + QString(SetAsideMedia::listFile), setAsideEntry(file, clock.now()));
    start();
    EXPECT_FALSE(firstPlays());

    kill();
    clock.setWallClock(clock.now() + 24h);
    start();
    EXPECT_TRUE(firstPlays());
    EXPECT_EQ(readFile(list), "");
}

} // namespace
} // namespace signage
