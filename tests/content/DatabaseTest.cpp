#include "content/Database.h"

#include "platform/Files.h"
#include "support/ScheduleRows.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using namespace testing;

struct DatabaseTest : PropertiesFixture {
    void prepareFile(std::initializer_list<const char*> statements) {
        SqlConnection earlier;
        earlier.open(folder.path("storage/playerDB.db"));
        for (const char* statement : statements)
            earlier.query(statement);
    }

    QStringList select(const char* statement) {
        return selectTexts(database.connection, statement);
    }

    Database database{platform, properties};
};

TEST_F(DatabaseTest, ANewFileHasExactlyTheRecordedFormat) {
    EXPECT_THROW(database.query("SELECT 1"), SqlError);
    database.start();
    const QString recorded = readFile(SCHEMA_FILE).value();
    EXPECT_THAT(select("SELECT t.name || ': ' || (SELECT group_concat(name || ' ' || type, ', ') "
                       "FROM pragma_table_info(t.name)) FROM sqlite_master t "
                       "WHERE name != 'sqlite_sequence'"),
                ElementsAreArray(recorded.trimmed().split('\n')));
    EXPECT_THAT(select("PRAGMA journal_mode"), ElementsAre("delete"));
    EXPECT_TRUE(properties.databaseInitialized && properties.databaseReady);
}

TEST_F(DatabaseTest, AnOlderFileGainsItsMissingColumnsAndKeepsItsRows) {
    prepareFile({"CREATE TABLE media (mediaID INTEGER, extra TEXT, FILENAME TEXT)",
                 "INSERT INTO media VALUES (7, 'mine', 'a.png')",
                 "CREATE VIEW localMedia AS SELECT 1 AS packageID",
                 "CREATE TABLE startupLog (logID INTEGER PRIMARY KEY, startupDateTime INTEGER)",
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION SELECT i + 1 FROM n WHERE i < 1000) "
                 "INSERT INTO startupLog SELECT i, i FROM n"});
    database.start();
    database.start();
    EXPECT_THAT(select("SELECT mediaID || extra || fileName || quote(pendingSave) FROM media"),
                ElementsAre("7minea.pngNULL"));
    EXPECT_THAT(select("SELECT min(logID) || '-' || max(logID) FROM startupLog"),
                ElementsAre("2-1001"));
    // No column can be added to a view, which must not stop the set-up.
    EXPECT_THAT(waitingMessages(database.logDatabase, 1003),
                AllOf(SizeIs(7), Each("Error Creating Column In Database")));
    EXPECT_TRUE(properties.databaseReady);
}

TEST_F(DatabaseTest, AFailedOpenOrSetUpIsTriedAgainAndDeletesNothing) {
    const QString file = folder.write("storage/playerDB.db", QByteArray(4096, 'x'));
    EXPECT_THROW(database.start(), SqlError);
    EXPECT_FALSE(properties.databaseInitialized);
    EXPECT_EQ(readFile(file), QByteArray(4096, 'x'));

    QFile::remove(file);
    prepareFile({"CREATE TABLE other (x)", "CREATE INDEX basePie ON other (x)"});
    database.start();
    EXPECT_TRUE(properties.databaseInitialized && !properties.databaseReady);
    EXPECT_THAT(stderrLines.filter("The content database cannot be set up"), SizeIs(1));

    database.query("DROP INDEX basePie");
    database.start();
    EXPECT_TRUE(properties.databaseReady);
    EXPECT_THAT(select("SELECT count(*) FROM startupLog"), ElementsAre("1"));
}

TEST_F(DatabaseTest, TheFirstRowIsTheIdentity) {
    database.start();
    EXPECT_FALSE(database.getSerialNumber());
    EXPECT_FALSE(properties.playerAuthenticated);

    database.setSerialNumber("00123e5\n");
    database.setSerialNumber("second");
    EXPECT_EQ(database.getSerialNumber(), "00123e5\n");
    EXPECT_EQ(database.getDisplayID(), 0);
    EXPECT_TRUE(properties.playerAuthenticated);
    EXPECT_EQ(properties.displaySerialID.get(), "");

    database.updateSerialNumber("o'new");
    EXPECT_EQ(database.getSerialNumber(), "o'new");
    EXPECT_EQ(properties.displaySerialID.get(), "o'new");
}

TEST_F(DatabaseTest, AKavDisplaySelectsByGroupAndEndsItsRotationWithTarvine) {
    database.start();
    addPlayableSchedule(database.connection, 1, {{"type", "tarvine"}});
    addPlayableSchedule(database.connection, 2);
    addPlayableSchedule(database.connection, 3);
    properties.scheduleType = "kav";
    clock.advance(1min);
    for (const auto& [instanceID, endOfRotation] : {std::pair(2, false), std::pair(1, true)}) {
        EXPECT_EQ(database.returnNextBasicAdvertisement2().value().instanceID, instanceID);
        EXPECT_EQ(database.CheckEOL(), endOfRotation);
    }
}

} // namespace
} // namespace signage
