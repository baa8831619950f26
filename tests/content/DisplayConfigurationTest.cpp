#include "content/Database.h"
#include "content/DisplayInfo.h"
#include "feeds/FeedWarehouse.h"
#include "graphics/text/FontLibrary.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using testing::ElementsAre;

class DisplayConfigurationTest : public PropertiesFixture {
protected:
    DisplayConfigurationTest() {
        database.fontLibrary = &fonts;
        database.start();
    }

    /// The shared state of a later run that finds what has been stored.
    const Properties& afterRestart() {
        restarted.reset();
        nextRun.emplace(properties.settings, clock, random);
        restarted.emplace(platform, *nextRun);
        restarted->start();
        EXPECT_TRUE(restarted->displayInfoValid());
        EXPECT_NE(restarted->feedWarehouse, nullptr);
        return *nextRun;
    }

    void refuse(const std::string& statement) {
        database.query("CREATE TRIGGER no" + statement + " BEFORE " + statement +
                       " ON displayInfo BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }

    FontLibrary fonts;
    Database database{platform, properties};
    std::optional<Properties> nextRun;
    std::optional<Database> restarted;
    DisplayInfo info{.displayID = 42,
                     .displayWidth = 96,
                     .displayHeight = 32,
                     .playerType = "kav",
                     .commandsDelay = 7,
                     .playerMode = "actual"};
};

TEST_F(DisplayConfigurationTest, ReportsAnUnusableRowOnceAndAppliesNothingOfIt) {
    EXPECT_FALSE(database.displayInfoValid());
    info.displayWidth = notANumber;
    database.setDisplayInfo(info);
    EXPECT_FALSE(database.displayInfoValid());

    EXPECT_THAT(waitingMessages(database.logDatabase, 1080),
                ElementsAre("Display Invalid Error: -> Missing Internal Display Information"));
    const auto notices = network.sent("notifyDisplayInvalid.php");
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_EQ(notices[0].scheme, "http");
    EXPECT_EQ(notices[0].form["displayID"], "-1");
    EXPECT_FALSE(properties.displayUpdateInfoFlag);
}

TEST_F(DisplayConfigurationTest, AFreshInfoAndTheSameInfoStoredDifferAsIntended) {
    database.setSerialNumber("00123e5");
    info.virtualMode = "Virtual";
    info.playerMode = "HTML5";
    info.zip = "02139";
    info.dateFormat = "mm/DD/YYYY";
    info.endorsementPlayLength = 5;
    info.endorsementDelay = 300;
    info.feedRefreshDelay = 0;
    info.throttleMultiplier = 0;
    info.forceSecureConnection = 2;
    info.ipawsEnabled = true;
    database.setDisplayInfo(info);
    const Properties& stored = afterRestart();

    for (const Properties* state : {&std::as_const(properties), &stored}) {
        EXPECT_TRUE(state->displayInfoComplete);
        EXPECT_EQ(state->displayID, 42);
        EXPECT_EQ(state->scheduleType, "kav");
        EXPECT_EQ(state->commandsDelay, 7000);
        EXPECT_EQ(state->zip.get(), "02139");
        EXPECT_EQ(state->dateFormat, "MM/dd/yyyy");
        EXPECT_EQ(state->throttleMultiplier, 1);
        EXPECT_TRUE(state->forceUnsecureConnection);
        EXPECT_EQ(state->availableConnection, SecureStatus::UNSECURE);
    }
    const auto differences = [](const Properties& state) {
        return std::tuple(state.playerMode.get(), state.endorsementPlayLength,
                          state.endorsementDelay, state.feedRefreshDelay, state.holdFullVideo,
                          state.virtualMode, state.ipawsEnabled, state.displayUpdateInfoFlag);
    };
    EXPECT_EQ(differences(properties), std::tuple("HTML5", 5, 300, 0, false, false, true, false));
    EXPECT_EQ(differences(stored), std::tuple("actual", 8, 600, 10, true, true, false, true));
    EXPECT_EQ(stored.displaySerialID.get(), "00123e5");
}

TEST_F(DisplayConfigurationTest, AStoredInfoLogsTheWeatherServiceBeforeTheDelays) {
    database.setDisplayInfo(info);
    afterRestart();
    QList<int> codes;
    for (const ProcessLog& row : restarted->logDatabase.waitingRows()) {
        if (row.logID == 1093 || row.logID == 1004)
            codes.append(row.logID);
    }
    EXPECT_THAT(codes, ElementsAre(1093, 1004));
}

TEST_F(DisplayConfigurationTest, AColumnThatTheTableLacksReadsAsMissing) {
    const struct {
        const char* columns;
        bool usable;
    } cases[] = {
        {"displayWidth DEFAULT 96, displayHeight DEFAULT 32", false},
        {"scheduleType DEFAULT 'kav', displayHeight DEFAULT 32", false},
        {"scheduleType DEFAULT 'kav', displayWidth DEFAULT 96", false},
        {"scheduleType DEFAULT 'kav', displayWidth DEFAULT 96, displayHeight DEFAULT 32", true},
    };
    for (const auto& [columns, usable] : cases) {
        SCOPED_TRACE(columns);
        const TempFolder elsewhere;
        const Properties defaults(testSettings(elsewhere), clock, random);
        Properties state(testSettings(elsewhere), clock, random);
        Database store(platform, state);
        store.start();
        store.query("DROP TABLE displayInfo");
        store.query(std::string("CREATE TABLE displayInfo (") + columns + ")");
        store.query("INSERT INTO displayInfo DEFAULT VALUES");

        ASSERT_EQ(store.displayInfoValid(), usable);
        if (usable) {
            EXPECT_EQ(state.scheduleType, "kav");
            EXPECT_EQ(state.displayID, defaults.displayID);
            EXPECT_EQ(state.playerMode.get(), defaults.playerMode.get());
            EXPECT_EQ(state.timeFormat, "hh:mm a");
        } else {
            EXPECT_THAT(waitingMessages(store.logDatabase, 1080),
                        ElementsAre("Display Invalid Error: -> No Valid Display Info Found"));
        }
    }
}

TEST_F(DisplayConfigurationTest, StandingByKeepsTheDefaultDelaysButStoresTheServers) {
    info.playerMode = "standby";
    database.setDisplayInfo(info);
    EXPECT_EQ(properties.commandsDelay, 2000);
    EXPECT_EQ(afterRestart().commandsDelay, 7000);
}

TEST_F(DisplayConfigurationTest, ARefusedUpdateIsInsertedAndStillBuildsTheFeedStore) {
    database.setSerialNumber("S");
    refuse("UPDATE");
    database.setDisplayInfo(info);

    EXPECT_THAT(selectTexts(database.connection, "SELECT displayID FROM displayInfo"),
                ElementsAre("NULL", "42"));
    EXPECT_EQ(waitingMessages(database.logDatabase, 1060).size(), 1);
    EXPECT_TRUE(properties.displayInfoComplete);
    EXPECT_NE(database.feedWarehouse, nullptr);
}

TEST_F(DisplayConfigurationTest, AnInfoThatCannotBeStoredAppliesOnlyInPartAndStillRestarts) {
    refuse("INSERT");
    properties.flagRestartOnUpdate = true;
    info.rotation = 90;
    database.setDisplayInfo(info);

    EXPECT_EQ(waitingMessages(database.logDatabase, 1060).last(),
              "Error Writing Display Info To Database");
    EXPECT_FALSE(properties.displayInfoComplete);
    EXPECT_EQ(properties.commandsDelay, 2000);
    EXPECT_EQ(properties.rotation, 90);
    EXPECT_TRUE(properties.scheduleRestart && properties.flagRestartOnUpdate);
}

TEST_F(DisplayConfigurationTest, StartsTheFeedsOnceWithTheStoredOnesAndReloadsOthersOnDemand) {
    for (const auto& [id, type] : {std::pair(1, "CustomFeed"), std::pair(2, "text")}) {
        insertRow(database.connection, "doodleAssets",
                  {{"feedID", id}, {"type", type}, {"value", "http://news.test/"}});
    }
    insertRow(database.connection, "media", {{"feedType", "temp"}});
    info.lat = 42.5;
    info.lon = -71;
    database.setDisplayInfo(info);
    database.setDisplayInfo(info);
    EXPECT_EQ(waitingMessages(database.logDatabase, 1093).size(), 1);

    FeedWarehouse& feeds = *database.feedWarehouse;
    EXPECT_EQ(feeds.getRSSFeedData(1), "Loading...");
    EXPECT_EQ(feeds.getRSSFeedData(2), "Unable To Load Feed...");
    EXPECT_EQ(feeds.getRSSFeedData(2), "Loading...");
    clock.advance(2min);
    EXPECT_THAT(network.sent("getWeather.php").at(0).form.values(), testing::Contains("42.5,-71"));
}

TEST_F(DisplayConfigurationTest, RegistersAntiAliasingTablesUnlessTheSizeIsTooSmall) {
    info.maxAntiAliasingFontSize = 500;
    info.antiAliasingAmount = 9;
    database.setDisplayInfo(info);
    info.maxAntiAliasingFontSize = 7;
    database.setDisplayInfo(info);

    const AntiAliasingTable table = fonts.antiAliasingTable("verdanabi");
    ASSERT_EQ(table.size(), 200U);
    EXPECT_EQ(table.back(), (AntiAliasingEntry{199, 0.5, -0.5}));
    EXPECT_TRUE(fonts.antiAliasingTable("LEDfont").empty());
}

} // namespace
} // namespace signage
