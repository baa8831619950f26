#include "platform/Files.h"
#include "playback/SetAsideMedia.h"
#include "support/Pictures.h"
#include "support/RealDisplay.h"
#include "support/SetAsideEntries.h"
#include "support/SimulatedPlayer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTime>

#include <gtest/gtest.h>

#include <csignal>

namespace signage {
namespace {

using namespace std::chrono_literals;

constexpr QSize screenSize{320, 180};
constexpr QRgb green = 0x20C020;
constexpr QRgb orange = 0xE06020;
constexpr QRgb blue = 0x2040E0;
constexpr QRgb white = 0xFFFFFF;
constexpr int itemID = 2;

/// The schedule, in which the player dies at the item that shows orange: a clip, or a composed
/// screen.
enum class Schedule {
    ClipBetweenPictures,
    ClipAlone,
    ClipBesideAnEmptyPackage,
    ClipLoopedBesideAPicture,
    ClipAroundAPictureWithAnAlert,
    /// The picture's schedule is closed at this hour.
    ClipBesideAPictureInClosedHours,
    /// On a display of play groups, the clip in one and the picture in another.
    ClipAndAPictureInTwoPlayGroups,
    ComposedScreenBetweenPictures,
};

/// What the next start shows.
enum class Next {
    /// The item, which nothing set aside.
    Item,
    /// The item, though set aside, as nothing else can show.
    ItemAsNothingElseCan,
    /// The rest of the schedule, and never the item.
    TheRest,
};

/// A run ended by the command to restart, as the player ends itself every night.
constexpr int orderly = 0;

struct Row {
    const char* name;
    Schedule schedule;
    /// How each run ends while the item shows, a signal's number or `orderly`.
    std::vector<int> endings;
    Next next;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

standin::Content contentWith(Schedule schedule) {
    standin::Media shown = standin::video(itemID, videoBytes({orange, 4s, screenSize}), 60);
    if (schedule == Schedule::ComposedScreenBetweenPictures) {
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
    const standin::Media first = standin::image(1, imageBytes(green), 2);
    const standin::Media last = standin::image(3, imageBytes(blue), 2);
    standin::Content content;
    switch (schedule) {
    case Schedule::ClipAlone:
        content.addSchedule({shown});
        break;
    case Schedule::ClipBesideAnEmptyPackage:
        content.addSchedule({shown});
        content.addSchedule({});
        break;
    case Schedule::ClipLoopedBesideAPicture:
        content.addSchedule({shown}).loops = 41;
        content.addSchedule({first});
        break;
    case Schedule::ClipAroundAPictureWithAnAlert:
        content.addSchedule({shown, first, shown});
        content.display["ipawsEnabled"] = true;
        content.display["ipawsDelay"] = 0;
        content.alerts = {{1, "Flood warning"}};
        break;
    case Schedule::ClipBesideAPictureInClosedHours: {
        content.addSchedule({shown});
        standin::Schedule& closed = content.addSchedule({first});
        // An hour far from this one, whatever the time of day the test runs at.
        const bool morning = QTime::currentTime().hour() < 12;
        closed.dayStart = morning ? "18:00:00" : "06:00:00";
        closed.dayEnd = morning ? "19:00:00" : "07:00:00";
        break;
    }
    case Schedule::ClipAndAPictureInTwoPlayGroups:
        content.display["scheduleType"] = "kav";
        content.addSchedule({shown}).type = "city";
        content.addSchedule({first}).type = "school";
        break;
    case Schedule::ClipBetweenPictures:
    case Schedule::ComposedScreenBetweenPictures:
        content.addSchedule({first, shown, last});
        break;
    }
    return content;
}

/// Whether white text, such as an alert's, is anywhere on the screen.
bool showsText(const QImage& screen) {
    for (int y = 0; y < screen.height(); y += 2) {
        for (int x = 0; x < screen.width(); x += 2) {
            if (nearColour(colourAt(screen, x, y), white, 24))
                return true;
        }
    }
    return false;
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

    /// The colours that the middle of the screen shows for `span`, and white for an alert's text
    /// anywhere.
    static QList<QRgb> coloursFor(RealDisplay& display, std::chrono::milliseconds span) {
        QList<QRgb> seen;
        const auto see = [&](QRgb colour) {
            if (!seen.contains(colour))
                seen.append(colour);
        };
        const QDeadlineTimer deadline(span);
        while (!deadline.hasExpired()) {
            const QImage screen = display.screen.grab();
            const QRgb middle = colourAt(screen, screen.width() / 2, screen.height() / 2);
            for (const QRgb known : {green, orange, blue}) {
                if (nearColour(middle, known, 24))
                    see(known);
            }
            if (showsText(screen))
                see(white);
            std::this_thread::sleep_for(5ms);
        }
        return seen;
    }

    /// The fields of the one line of the list, which names the item for people beside the key
    /// that the record holds.
    static QStringList listed(RealDisplay& display) {
        const QByteArray list =
            readFile(display.player.storage(SetAsideMedia::listFile)).value_or("");
        EXPECT_EQ(list.count('\n'), 1) << list.toStdString();
        const QStringList fields = QString::fromUtf8(list).trimmed().split('\t');
        EXPECT_GT(fields.size(), 4) << list.toStdString();
        EXPECT_EQ(fields[0], SetAsideMedia::keyOf(fields.mid(4).join('\t')));
        return fields;
    }
};

// An item is set aside only where the last two runs both died of a fatal signal while it showed,
// and only while something else can play. Every other end of a run breaks the row.
TEST_P(FatalSignal, TheNextStartShowsWhatIsExpected) {
    const Row& row = GetParam();
    RealDisplay display{contentWith(row.schedule), screenSize};
    // In the sanitised build, the leak check that an orderly end runs finds a block that libmpv's
    // own threads hold while a clip plays. Leaks are looked for elsewhere; the later runs skip it.
    QProcessEnvironment environment = display.player.process.processEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":detect_leaks=0");
    display.player.process.setProcessEnvironment(environment);
    // From the latest start; and how long the run before took from its start to the item.
    QElapsedTimer sinceStart;
    std::optional<qint64> toItem;
    for (const int ending : row.endings) {
        SCOPED_TRACE(ending);
        display.awaitColour(orange);
        if (sinceStart.isValid())
            toItem = sinceStart.elapsed();
        end(display, ending);
        // A compositor may still show the window of the player just gone, which must not pass
        // for the next run's.
        const QDeadlineTimer patience(10s);
        while (nearColour(display.colour(), orange) && !patience.hasExpired())
            std::this_thread::sleep_for(1ms);
        ASSERT_FALSE(patience.hasExpired());
        display.player.start();
        sinceStart.start();
    }

    if (row.next == Next::Item) {
        EXPECT_NO_THROW(display.awaitColour(orange));
        EXPECT_EQ(readFile(display.player.storage(SetAsideMedia::listFile)).value_or(""), "");
        return;
    }
    if (row.next == Next::ItemAsNothingElseCan) {
        // As soon as in the run before, which showed it first too, give or take a busy machine:
        // no wait.
        EXPECT_NO_THROW(display.awaitColour(orange));
        ASSERT_TRUE(toItem);
        EXPECT_LT(sinceStart.elapsed(), *toItem + 1500) << *toItem;
    } else {
        display.awaitColour(green);
        // Long enough to see the item's next turn after an alert.
        const bool alert = row.schedule == Schedule::ClipAroundAPictureWithAnAlert;
        const QList<QRgb> seen = coloursFor(display, alert ? 30s : 12s);
        EXPECT_FALSE(seen.contains(orange));
        if (alert) {
            EXPECT_TRUE(seen.contains(white));
        } else if (row.schedule == Schedule::ClipBetweenPictures ||
                   row.schedule == Schedule::ComposedScreenBetweenPictures) {
            EXPECT_TRUE(seen.contains(blue));
        }
    }
    const QStringList fields = listed(display);
    if (row.schedule == Schedule::ComposedScreenBetweenPictures) {
        EXPECT_EQ(fields.value(4), "doodle " + QString::number(itemID));
        EXPECT_EQ(fields.filter(QRegularExpression("^doodlesMedia/")).size(), 80);
    } else {
        EXPECT_TRUE(fields.value(4).startsWith(QString::number(itemID) + '_') &&
                    fields.value(4).endsWith(".mp4"))
            << fields.join('\t').toStdString();
    }
}

const Row rows[] = {
    {"TwoAborts", Schedule::ClipBetweenPictures, {SIGABRT, SIGABRT}, Next::TheRest},
    {"ASegmentationFaultAndABusError",
     Schedule::ClipBetweenPictures,
     {SIGSEGV, SIGBUS},
     Next::TheRest},
    {"AnIllegalInstructionAndAnArithmeticFault",
     Schedule::ClipBetweenPictures,
     {SIGILL, SIGFPE},
     Next::TheRest},
    {"AbortsBetweenStopsBySignals",
     Schedule::ClipBetweenPictures,
     {SIGABRT, SIGTERM, SIGABRT, SIGINT, SIGABRT, SIGHUP, SIGABRT, SIGQUIT, SIGABRT, SIGKILL,
      SIGABRT},
     Next::Item},
    {"AbortsAroundAnOrderlyEnd",
     Schedule::ClipBetweenPictures,
     {SIGABRT, orderly, SIGABRT},
     Next::Item},
    {"TwoKills", Schedule::ClipBetweenPictures, {SIGKILL, SIGKILL}, Next::Item},
    {"TwoAbortsAtTheOnlyItem", Schedule::ClipAlone, {SIGABRT, SIGABRT}, Next::ItemAsNothingElseCan},
    {"TwoAbortsBesideAnEmptyPackage",
     Schedule::ClipBesideAnEmptyPackage,
     {SIGABRT, SIGABRT},
     Next::ItemAsNothingElseCan},
    {"TwoAbortsAtAClipLoopedBesideAPicture",
     Schedule::ClipLoopedBesideAPicture,
     {SIGABRT, SIGABRT},
     Next::TheRest},
    {"TwoAbortsAroundAPictureWithAnAlert",
     Schedule::ClipAroundAPictureWithAnAlert,
     {SIGABRT, SIGABRT},
     Next::TheRest},
    {"TwoAbortsBesideAPictureInClosedHours",
     Schedule::ClipBesideAPictureInClosedHours,
     {SIGABRT, SIGABRT},
     Next::ItemAsNothingElseCan},
    {"TwoAbortsBesideAPictureInAnotherPlayGroup",
     Schedule::ClipAndAPictureInTwoPlayGroups,
     {SIGABRT, SIGABRT},
     Next::TheRest},
    {"TwoAbortsAtAComposedScreenOfManyAssets",
     Schedule::ComposedScreenBetweenPictures,
     {SIGABRT, SIGABRT},
     Next::TheRest},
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
