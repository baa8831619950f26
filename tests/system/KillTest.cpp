#include "platform/Random.h"
#include "platform/SqlTable.h"
#include "support/FileStepper.h"
#include "support/Pictures.h"
#include "support/RealDisplay.h"
#include "support/Seed.h"
#include "support/StoreFixture.h"

#include <QDirIterator>

namespace signage {
namespace {

using standin::ContentServer;
using testing::AnyOf;
using testing::ElementsAre;

constexpr int killsPerOperation = 6;
constexpr QRgb green = 0x20C020;
constexpr const char* masterRequest = "masterGetSchedule_v4-0-2.php";

/// Large enough to arrive in several pieces.
standin::File picture(int id) {
    return {QString("%1.png").arg(id), imageBytes(green), 200'000};
}

constexpr int imagesPerEdition = 5;

/// Fills all seven content tables. Every ID is a thousand times the edition, plus a little. Items
/// last an hour, so that only the operation under test writes.
standin::Content edition(int number) {
    standin::Content content;
    content.display["commandsDelay"] = 1;
    content.display["sendHourlyReport"] = 1;
    int id = number * 1000;
    const auto schedule = [&](standin::Media media) -> standin::Schedule& {
        media.file = picture(id);
        return content.schedules.emplace_back(standin::Schedule{id, {id, {std::move(media)}}});
    };
    for (int count = 0; count < imagesPerEdition; ++count)
        schedule(standin::image(++id, {}, 3600));
    const standin::DoodleAsset logo{
        .type = "image", .file = picture(++id), .animations = {{"fadein"}}};
    schedule(standin::doodle(++id, {logo})).package.conditions = {{1, "=", "never"}};
    content.endorsements = {{++id, picture(id)}};
    return content;
}

/// The real program is killed between two writes of an operation, over and over.
class Killed : public testing::Test {
public:
    struct Operation {
        /// Sets it off in a player at rest.
        std::function<void()> order;
        std::function<bool()> begun;
        std::function<bool()> over;
        /// Judges what a kill has left, before the next start.
        std::function<void()> check;
    };

    Killed() {
        display.awaitVerifiedContent();
        // From here on only the database knows who the display is.
        QFile::remove(display.player.folder.path("external/display_details.txt"));
        wholeTables = rowCounts();
    }

    /// A first run to the end counts the operation's writes; the kills are spread over them.
    void killAtRandomMoments(const Operation& operation) {
        int writes = runAndKill(operation, std::numeric_limits<int>::max());
        ASSERT_GT(writes, killsPerOperation) << "too short to be the operation";
        for (int kill = 0; kill < killsPerOperation && !HasFailure();) {
            const int fatal =
                1 + static_cast<int>((kill + dice.uniform()) * (writes - 1) / killsPerOperation);
            SCOPED_TRACE(testing::Message() << "killed after write " << fatal << " of " << writes);
            // A download may come in fewer pieces than last time, and so escape.
            if (const int made = runAndKill(operation, fatal); made < fatal)
                writes = made;
            else
                ++kill;
        }
        EXPECT_GT(killsThatLeftWorkOpen, 0);
    }

    /// Gives the number of writes that the operation has made.
    int runAndKill(const Operation& operation, int fatalWrite) {
        display.server->with([](ContentServer& server) { server.forgetReceived(); });
        int writes = 0;
        {
            FileStepper stepper(static_cast<pid_t>(display.player.process.processId()),
                                display.player.storage("."));
            operation.order();
            while (writes < fatalWrite) {
                const QString file = stepper.step();
                if (!operation.begun())
                    continue;
                if (operation.over())
                    break;
                writes += file.startsWith("logDB") || file.startsWith("playerMonitoring") ? 0 : 1;
            }
            display.player.process.end();
        }
        killsThatLeftWorkOpen +=
            files({"*.tmp", "player*-journal", "Rep*-journal"}).empty() ? 0 : 1;
        expectSoundFiles();
        operation.check();
        expectTheNextStartToPlay();
        return writes;
    }

    void expectSoundFiles() {
        for (const char* name : {StorageFolder::contentDatabase, StorageFolder::logDatabase,
                                 StorageFolder::alertDatabase, StorageFolder::reportDatabase})
            EXPECT_THAT(select(name, "PRAGMA integrity_check"), ElementsAre("ok")) << name;
        EXPECT_THAT(
            select(StorageFolder::contentDatabase, "SELECT displaySerialID FROM displayInfo"),
            ElementsAre("SERIAL-1"));
        for (const QFileInfo& file : files({"*.png"}))
            EXPECT_EQ(file.size(), wholeSize) << file.fileName().toStdString();
    }

    /// The server has no command for it: what is missing, it must ask for by itself.
    void expectTheNextStartToPlay() {
        const QStringList kept =
            select(StorageFolder::contentDatabase, "SELECT DISTINCT mediaID / 1000 FROM media");
        stored = kept.empty() ? offered : kept.front().toInt();
        display.server->with([](ContentServer& server) {
            server.commands.clear();
            server.forgetReceived();
        });
        display.player.start();
        display.await([this] { return received("getCommands.php") && complete(stored); });
        display.awaitColour(green);
    }

    void offerNextEdition() {
        const standin::Content next = edition(++offered);
        display.server->with([&](ContentServer& server) {
            server.content.schedules = next.schedules;
            server.content.endorsements = next.endorsements;
            server.announceContent();
        });
    }

    void command(const standin::Command& command) {
        display.server->with([&](ContentServer& server) { server.commands.push_back(command); });
    }

    bool received(const QString& pathEnd) {
        return display.server->with(
            [&](ContentServer& server) { return !server.received(pathEnd).empty(); });
    }

    /// Whether the files of the images, the doodle and its logo are there. The endorsement's does
    /// not count: a player asks for that only when it falls due.
    bool complete(int number) const {
        const QString id = QString::number(number) + "???";
        return files({id + "_*.png", "doodle_" + id + "??.png"}).size() == imagesPerEdition + 2;
    }

    QFileInfoList files(const QStringList& patterns) const {
        QFileInfoList found;
        for (QDirIterator entries(display.player.storage("."), patterns, QDir::Files,
                                  QDirIterator::Subdirectories);
             entries.hasNext();)
            found.append(entries.nextFileInfo());
        return found;
    }

    /// Reads a copy, so that it is left to the player to find a journal and roll it back.
    QStringList select(const QString& database, const QString& statement) const {
        const TempFolder scratch;
        for (const QString& name : {database, QString(database + "-journal")})
            QFile::copy(display.player.storage(name), scratch.path(name));
        SqlConnection connection;
        connection.open(scratch.path(database));
        return selectTexts(connection, statement.toStdString());
    }

    /// The edition of each content row, by table.
    QStringList selectFromRows(const QString& query) const {
        return select(StorageFolder::contentDatabase,
                      "WITH content(name, edition) AS ("
                      "SELECT 'schedules', instanceID / 1000 FROM basic_advertisements UNION ALL "
                      "SELECT 'packages', packageID / 1000 FROM media_packages UNION ALL "
                      "SELECT 'media', mediaID / 1000 FROM media UNION ALL "
                      "SELECT 'conditions', packageID / 1000 FROM conditions UNION ALL "
                      "SELECT 'doodles', doodleID / 1000 FROM doodleAssets UNION ALL "
                      "SELECT 'animations', doodleID / 1000 FROM animations UNION ALL "
                      "SELECT 'endorsements', mediaID / 1000 FROM endorsements) " +
                          query);
    }

    QStringList rowCounts() const {
        return selectFromRows("SELECT count(*) || ' ' || name FROM content GROUP BY name");
    }

    void expectOneWholeEdition(int earliest) {
        EXPECT_EQ(rowCounts(), wholeTables);
        EXPECT_THAT(selectFromRows("SELECT DISTINCT CAST(edition AS INTEGER) FROM content"),
                    ElementsAre(AnyOf(QString::number(earliest), QString::number(offered))));
    }

    Random dice{testSeed()};
    int offered = 10;
    int stored = offered;
    RealDisplay display{edition(offered), {320, 180}};
    const qint64 wholeSize = picture(0).size();
    QStringList wholeTables;
    int killsThatLeftWorkOpen = 0;
};

TEST_F(Killed, InALoadItKeepsAllTheOldContentOrAllTheNew) {
    ASSERT_EQ(wholeTables.size(), 7);
    killAtRandomMoments({.order = [this] { offerNextEdition(); },
                         .begun = [this] { return received(masterRequest); },
                         .over = [this] { return !files({"*.tmp"}).empty(); },
                         .check = [this] { expectOneWholeEdition(stored); }});
}

TEST_F(Killed, AmongDownloadsItLeavesNoPartialFileUnderAFinalName) {
    // Not just any file: the last one of the edition before may still be on its way.
    const auto firstFileAsked = [this] { return received(picture(offered * 1000 + 1).name); };
    killAtRandomMoments({.order = [this] { offerNextEdition(); },
                         .begun = firstFileAsked,
                         .over = [this] { return complete(offered); },
                         .check = [this] { expectOneWholeEdition(offered); }});
}

TEST_F(Killed, InAHardFormatItKeepsItsIdentity) {
    const QStringList formatted{"1 animations", "1 doodles", "1 endorsements"};
    killAtRandomMoments(
        {.order =
             [this] {
                 command({"DISPLAY", "HARDFORMAT"});
             },
         .begun = [this] { return !complete(stored); },
         .over = [this] { return received(masterRequest); },
         .check = [&] { EXPECT_THAT(rowCounts(), AnyOf(wholeTables, formatted)); }});
}

/// Leaves the player one day of plays after another to upload and to check.
class KilledWithPlays : public Killed {
public:
    static constexpr int playsPerDay = 200;

    /// For a player that does not run. They lie in the day's last hour, so that one upload leads to
    /// the check.
    void leaveADayOfPlays() {
        day = day.addDays(1);
        plays += playsPerDay;
        SqlConnection reports;
        reports.open(display.player.storage(StorageFolder::reportDatabase));
        reports.transaction([&] {
            for (int mediaID = 1; mediaID <= playsPerDay; ++mediaID) {
                insertRow(reports, "COMPRESSED_REPORTS",
                          {{"media_id", mediaID},
                           {"year", day.year()},
                           {"month", day.month()},
                           {"day", day.day()},
                           {"hour", 23},
                           {"playCount", 1}});
            }
        });
    }

    /// Keeps a player from checking the day before the test is ready for it.
    void refuseUploads() {
        display.server->with([](ContentServer& server) { server.faults["Reports.php"] = {}; });
    }

    void acceptUploads() {
        earlierOutput = display.player.output().size();
        display.server->with([](ContentServer& server) { server.faults.clear(); });
        command({"REPORTING", "NUDGE"});
    }

    bool dayConfirmed() const {
        return display.player.output().sliced(earlierOutput).contains("Successfully Match");
    }

    int playsIn(const QString& table) const {
        return select(StorageFolder::reportDatabase, "SELECT count(*) FROM " + table)
            .front()
            .toInt();
    }

    QDate day = QDate::currentDate().addDays(-60);
    int plays = 0;
    qsizetype earlierOutput = 0;
};

TEST_F(KilledWithPlays, InADayCheckItNeitherLosesNorDoublesAPlay) {
    const auto checkAndRefill = [this] {
        const int unconfirmed = playsIn("COMPRESSED_REPORTS");
        EXPECT_THAT(unconfirmed, AnyOf(0, playsPerDay));
        EXPECT_EQ(unconfirmed + playsIn("BACKUP_COMPRESSED_REPORTS"), plays);
        refuseUploads();
        if (unconfirmed == 0)
            leaveADayOfPlays();
    };
    display.player.process.end();
    checkAndRefill();
    expectTheNextStartToPlay();

    killAtRandomMoments({.order = [this] { acceptUploads(); },
                         .begun = [this] { return received("ReportingCount.php"); },
                         .over = [this] { return dayConfirmed(); },
                         .check = checkAndRefill});
}

} // namespace
} // namespace signage
