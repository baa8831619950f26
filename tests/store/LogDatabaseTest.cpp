/*
 * Puts a log through its two queues, one for rows in an SQLite file and one for uploads to the
 * server, on a simulated clock and network. The queues are worked off as the clock advances, so
 * what a test may expect depends on how far it has moved the time. Rows are read back from the
 * file itself, uploads from what the network has recorded.
 */
#include "platform/Files.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using namespace testing;

struct LogDatabaseTest : PropertiesFixture {
    // Opens a connection of its own for each statement, so it sees what has reached the file, not
    // what the log still holds in memory. Tests also prepare tables with it.
    QStringList select(const char* statement) {
        SqlConnection reader;
        reader.open(folder.path("storage/logDB.db"));
        return selectTexts(reader, statement);
    }

    LogDatabase log{platform, properties};
};

TEST_F(LogDatabaseTest, RowsAreWrittenOneByOneWithTheMomentOfTheCall) {
    log.start();
    for (int row = 0; row < 8; ++row)
        log.writeLog(1004, QString("it's\n%1").arg(row));
    log.addCriticalError(1080, "no row");
    clock.advance(500ms);
    // Half a second is enough for two of the eight rows. The line break stays in the table, but on
    // stderr it becomes a blank.
    EXPECT_THAT(select("SELECT message FROM log"), ElementsAre("it's\n0", "it's\n1"));
    clock.advance(10s);
    EXPECT_THAT(select("SELECT timestamp FROM log"),
                AllOf(SizeIs(8), Each("Mon Jun 3 10:00:00 GMT-0400 2024")));
    EXPECT_EQ(stderrLines.last(), "Mon Jun 3 10:00:00 GMT-0400 2024 [1004] it's 7");
}

TEST_F(LogDatabaseTest, OpeningKeepsTheNewestFiveHundredRows) {
    // The table has no column but its ID, so the query on `code` below works only if opening adds
    // what is missing. Of the IDs 1 to 700, the newest 500 are 201 to 700.
    select("CREATE TABLE log (logID INTEGER PRIMARY KEY AUTOINCREMENT)");
    select("WITH RECURSIVE n(i) AS (SELECT 1 UNION SELECT i + 1 FROM n WHERE i < 700) "
           "INSERT INTO log SELECT i FROM n");
    log.start();
    EXPECT_THAT(select("SELECT min(logID) || '-' || max(logID) FROM log WHERE code IS NULL"),
                ElementsAre("201-700"));
}

TEST_F(LogDatabaseTest, ListedCodesGoUpInOrderWhileOnlineAndFailuresGoAgain) {
    network.on("/reportError.php", {});
    log.writeLog(1076, "verified");
    log.writeLog(1004, "local only");
    log.writeLog(1061, "corrupted");
    log.addCriticalError(0, "unlisted");
    properties.playerOnline = true;
    clock.advance(74s);
    properties.playerOnline = false;
    clock.advance(60s);
    EXPECT_THAT(network.sent(), IsEmpty());

    properties.playerOnline = true;
    properties.displayID = 57;
    clock.advance(5s);
    // The answer is set up only now, so that the first notification fails. It then goes behind the
    // entries that still wait, hence the order 1076, 1061, 0, 1076.
    network.on("/reportNotification.php", {});
    clock.advance(10min);

    QStringList uploads;
    for (const SentRequest& sent : network.sent()) {
        uploads << sent.path.section('/', -1) + ' ' + sent.form["logID"] + ' ' +
                       sent.form["alertType"] + ' ' + sent.form["message"];
        EXPECT_EQ(sent.form["displayID"], "57");
        EXPECT_EQ(sent.form["timeStamp"], "Mon Jun 3 10:00:00 GMT-0400 2024");
    }
    EXPECT_THAT(uploads, ElementsAre("reportNotification.php 1076 notification verified",
                                     "reportError.php 1061 critical corrupted",
                                     "reportError.php 0 critical unlisted",
                                     "reportNotification.php 1076 notification verified"));
    EXPECT_EQ(network.sent()[1].time - network.sent()[0].time, 10s);
}

TEST_F(LogDatabaseTest, FullQueuesDropTheNewestEntries) {
    // The log is not started and the clock stands still, so nothing drains the queues: entries 0
    // to 9999 fill them and the last 500 are turned away.
    for (int entry = 0; entry < 10'500; ++entry)
        log.writeLog(1061, QString::number(entry));
    EXPECT_EQ(log.waitingRows().size(), 10'000u);
    EXPECT_EQ(log.waitingUploads().back().message, "9999");
}

TEST_F(LogDatabaseTest, ADamagedFileIsKeptWhileUploadsGoOnAndIsTakenUpOnceMended) {
    const QString file = folder.write("storage/logDB.db", QByteArray(4096, 'x'));
    log.start();
    properties.playerOnline = true;
    log.writeLog(1061, "lost row");
    clock.advance(76s);
    EXPECT_FALSE(properties.logDatabaseReady);
    EXPECT_EQ(network.sent().size(), 1u);
    EXPECT_EQ(readFile(file), QByteArray(4096, 'x'));
    EXPECT_EQ(stderrLines.filter("logDB.db: file is not a database").size(), 1);

    QFile::remove(file);
    // A fresh file takes new rows only; the one logged during the damage does not come back.
    log.writeLog(1004, "kept row");
    clock.advance(1s);
    EXPECT_THAT(select("SELECT message FROM log"), ElementsAre("kept row"));
}

} // namespace
} // namespace signage
