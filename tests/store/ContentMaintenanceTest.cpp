/*
 * Checks how content is reset to a backup, restored from it and formatted away. The constructor
 * fills the live tables and gives media_backup an older layout; the tests then run one operation
 * and compare rows, properties and log messages. Reset and restore form a pair that also moves the
 * player status from stable to unstable and back. Triggers make steps fail, to show that an
 * operation changes everything or nothing.
 */
#include "store/ContentMaintenance.h"

#include "store/ContentSchema.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using namespace testing;

struct ContentMaintenanceTest : StoreFixture {
    ContentMaintenanceTest() {
        // As an older file leaves it: the same columns as the live table, in another order.
        connection.query("DROP TABLE media_backup");
        connection.query("CREATE TABLE media_backup (mediaID INTEGER, fileName TEXT)");
        // Brings the old table up to date by adding the missing columns, but their order still
        // differs from media. Copying by position instead of by name would put values into the
        // wrong columns.
        ensureContentSchema(connection, log);

        insertRow(connection, "media",
                  {{"mediaID", 7}, {"fileLocation", "app-storage:/7.png"}, {"fileName", "a.png"}});
        insertRow(connection, "basic_advertisements", {{"instanceID", 1}});
        insertRow(connection, "doodleAssets", {{"text", "hello"}});
        insertRow(connection, "conditions", {{"conditionID", 1}});
        // This serial id could be taken for the number 123e5, so it must be handled as text
        // throughout to keep its zeros and letter.
        insertRow(connection, "displayInfo",
                  {{"displayID", 57}, {"displaySerialID", "00123e5"}, {"zip", 2139}});
        insertRow(connection, "displayInfo", {{"displaySerialID", "stray"}});
    }

    std::vector<SqlRows> content() {
        std::vector<SqlRows> tables;
        for (const std::string name : {"basic_advertisements", "media", "doodleAssets",
                                       "conditions", "displayInfo", "media_backup"})
            tables.push_back(connection.query("SELECT * FROM " + name));
        return tables;
    }

    int count(const std::string& table) {
        return static_cast<int>(connection.query("SELECT * FROM " + table).size());
    }

    void failOn(const std::string& event) {
        // The event is part of the name, so that several triggers can exist side by side. ABORT
        // undoes only the failing statement; undoing the earlier ones is left to the code under
        // test.
        connection.query("CREATE TRIGGER 'fail " + event + "' BEFORE " + event +
                         " BEGIN SELECT RAISE(ABORT, 'broken'); END");
    }

    ContentMaintenance maintenance{connection, properties, log};
};

TEST_F(ContentMaintenanceTest, ARestoreBringsBackTheLastStableContent) {
    const SqlRows media = connection.query("SELECT * FROM media");
    properties.lastSuccessfulVerify = clock.now();
    maintenance.resetPlayer();
    // The second reset finds the live tables empty and the player unstable. It must not back up
    // that state, or the last good content would be lost.
    maintenance.resetPlayer();
    EXPECT_EQ(properties.playerStatus, PlayerStatus::UNSTABLE);
    EXPECT_EQ(properties.lastVerifyBeforeSync, clock.now());
    EXPECT_EQ(count("media") + count("basic_advertisements") + count("doodleAssets"), 0);
    EXPECT_EQ(count("conditions"), 1);
    EXPECT_THAT(selectTexts(connection, "SELECT fileName FROM media_backup"), ElementsAre("a.png"));
    EXPECT_THAT(waitingMessages(log, 1045), ElementsAre("Player Reset", "Player Reset"));

    maintenance.restoreBackup();
    EXPECT_EQ(connection.query("SELECT * FROM media"), media);
    EXPECT_EQ(count("basic_advertisements") + count("doodleAssets"), 2);
    EXPECT_EQ(properties.playerStatus, PlayerStatus::STABLE);
    EXPECT_TRUE(properties.verifyImmediately);
}

TEST_F(ContentMaintenanceTest, AHardFormatKeepsTheSerialIdInOneRow) {
    const auto before = content();
    maintenance.Format("SOFTFORMAT");
    EXPECT_EQ(content(), before);

    maintenance.Format("HARDFORMAT");
    // Joining NULL to text gives NULL for the whole line, so quote() is used to make the cleared
    // columns visible. A single result also shows that the stray row is gone.
    EXPECT_THAT(selectTexts(connection, "SELECT displaySerialID || ' ' || zip || ' ' || "
                                        "quote(displayID) || quote(lastCheckIn) FROM displayInfo"),
                ElementsAre("00123e5 2139 NULLNULL"));
    EXPECT_EQ(count("media") + count("basic_advertisements") + count("conditions"), 0);
    EXPECT_EQ(count("doodleAssets"), 1);
}

TEST_F(ContentMaintenanceTest, AFailureInTheLastStepChangesNothing) {
    // Row triggers fire only when a row is affected, so this one relies on the row that the
    // constructor puts into doodleAssets.
    failOn("DELETE ON doodleAssets");
    failOn("INSERT ON displayInfo");
    const auto before = content();
    EXPECT_THROW(maintenance.resetPlayer(), SqlError);
    EXPECT_THROW(maintenance.restoreBackup(), SqlError);
    EXPECT_THROW(maintenance.Format("HARDFORMAT"), SqlError);
    EXPECT_EQ(content(), before);
    // Status and flags must follow the database: they may change only once the operation has
    // succeeded, and the restore lock must be released after a failure too.
    EXPECT_EQ(properties.playerStatus, PlayerStatus::STABLE);
    EXPECT_FALSE(properties.verifyImmediately || maintenance.lockedByRestoreService());
}

} // namespace
} // namespace signage
