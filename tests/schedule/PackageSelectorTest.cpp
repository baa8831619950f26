#include "schedule/SelectionFixture.h"
#include "support/FullDisk.h"

namespace signage {
namespace {

using namespace testing;

constexpr const char* unknownPackage =
    "Media Package Corrupted: Unknown Package - Attempt To Get Next Media Returned NULL";

struct PackageSelectorTest : SelectionFixture {
    /// Ticks as the display loop does, finding nothing, and gives the number of statements run.
    int idleFor(Millis duration) {
        int statements = 0;
        connection.onActivity = [&](bool running) { statements += running; };
        const std::int64_t changes = connection.totalChanges();
        for (Millis left = duration; left > 0ms; left -= 50ms) {
            EXPECT_FALSE(selector.getNextBasicAd());
            EXPECT_TRUE(selector.rotationUsedUp());
            clock.block(50ms);
        }
        connection.onActivity = nullptr;
        EXPECT_EQ(connection.totalChanges(), changes);
        return statements;
    }
};

TEST_F(PackageSelectorTest, RotatesByRankAndFrequency) {
    addPlayableSchedule(connection, 1, {{"orderID", 9}});
    addPlayableSchedule(connection, 2, {{"maxRotationFrequency", 3}});
    addPlayableSchedule(connection, 3, {{"maxRotationFrequency", 0}});
    addPlayableSchedule(connection, 4, {{"ready", 0}});
    addPlayableSchedule(connection, 5, {{"weekday", "TUE"}});
    EXPECT_THAT(next(2), ElementsAre(2, 3));
    EXPECT_FALSE(selector.rotationUsedUp());
    EXPECT_THAT(next(1), ElementsAre(1));
    EXPECT_TRUE(selector.rotationUsedUp());
    EXPECT_THAT(next(7), ElementsAre(1, 1, 2, 1, 1, 1, 2));
}

TEST_F(PackageSelectorTest, PeriodsAndDayWindowsExcludeTheirEnds) {
    addPlayableSchedule(connection, 1,
                        {{"dayStartingTime", 6 * 3600}, {"dayEndingTime", 7 * 3600}});
    addPlayableSchedule(connection, 2,
                        {{"startDateTime", fromLocal({2024, 6, 3, 8, 0, 30})},
                         {"endDateTime", fromLocal({2024, 6, 3, 9})}});
    addPlayableSchedule(connection, 3,
                        {{"dayStartingTime", 22 * 3600}, {"dayEndingTime", 2 * 3600}});
    addPlayableSchedule(connection, 4, {{"weekday", "TUE"}});
    // In this order, each answer of none is remembered when the next question comes.
    const int cases[][5] = {{6, 0, 0, 0, 0},     {6, 0, 0, 999, 0},    {6, 0, 1, 0, 1},
                            {6, 59, 59, 999, 1}, {7, 0, 0, 0, 0},      {6, 30, 0, 0, 1},
                            {8, 0, 30, 0, 0},    {8, 0, 30, 1, 2},     {8, 59, 59, 999, 2},
                            {9, 0, 0, 0, 0},     {23, 59, 59, 999, 0}, {24, 0, 0, 0, 4}};
    for (const auto& [hour, minute, second, millisecond, expected] : cases) {
        setTime(hour, minute, second, millisecond);
        EXPECT_THAT(next(1), ElementsAre(expected)) << hour << ':' << minute << ':' << second;
    }
}

TEST_F(PackageSelectorTest, WhileNothingCanPlayNothingIsWrittenAndLittleIsRead) {
    addPlayableSchedule(connection, 1, {{"weekday", "TUE"}, {"maxRotationFrequency", 3}});
    EXPECT_LT(idleFor(2min), 10);

    addPlayableSchedule(connection, 2, {{"maxRotationFrequency", 0}});
    EXPECT_THAT(next(1), ElementsAre(2));
    EXPECT_LT(idleFor(2min), 10);

    addPlayableSchedule(connection, 3);
    addConditionRow(connection, 103, 1, "GT", "70");
    properties.seekToConditional = true;
    EXPECT_LT(idleFor(2min + 1s), 10);
    EXPECT_FALSE(properties.seekToConditional);
    readings["CURRENTTEMP"] = "71";
    EXPECT_THAT(next(1), ElementsAre(3));
}

TEST_F(PackageSelectorTest, ARejectedScheduleLosesItsTurn) {
    for (int id = 1; id <= 3; ++id)
        addPlayableSchedule(connection, id);
    addConditionRow(connection, 102, 1, "GT", "70");
    addConditionRow(connection, 102, 2, "ET", "0");
    readings = {{"CURRENTTEMP", "72"}, {"PRECIPITATION", "1"}};
    EXPECT_THAT(next(2), ElementsAre(1, 3));
    readings["PRECIPITATION"] = "0";
    EXPECT_THAT(next(3), ElementsAre(1, 2, 3));
}

TEST_F(PackageSelectorTest, SeekingPassesOverNineteenPackagesWithoutConditions) {
    for (int id = 1; id <= 40; ++id)
        addPlayableSchedule(connection, id);
    // A schedule with several open rows is judged once.
    addScheduleRows(connection, 2);
    addConditionRow(connection, 119, 1, "GT", "70");
    addConditionRow(connection, 140, 1, "GT", "70");
    readings["CURRENTTEMP"] = "72";
    properties.seekToConditional = true;
    EXPECT_THAT(next(2), ElementsAre(19, 20));
    properties.seekToConditional = true;
    EXPECT_THAT(next(1), ElementsAre(0));
    EXPECT_FALSE(properties.seekToConditional);
    EXPECT_THAT(next(1), ElementsAre(40));
}

TEST_F(PackageSelectorTest, LoopsDrawAgainUpToALimit) {
    addScheduleRows(connection, 1, {{"loops", 3}});
    addScheduleRows(connection, 2, {{"loops", 2'000'000'000}, {"packageID", 101}});
    addPackageRows(connection, 101, "single_linear", {7, 8});
    const MediaPackage package = selector.getNextBasicAd().value();
    EXPECT_EQ(package.packageID, 101);
    EXPECT_THAT(package.media, ElementsAre(Field(&Media::mediaID, 7), Field(&Media::mediaID, 8),
                                           Field(&Media::mediaID, 7)));
    EXPECT_THAT(selector.getNextBasicAd().value().media, SizeIs(1000));
}

TEST_F(PackageSelectorTest, AnEmptyPackageAsksForASyncAndIsNotTriedAtEveryTick) {
    addScheduleRows(connection, 1);
    EXPECT_THAT(next(1), ElementsAre(0));
    EXPECT_TRUE(properties.syncSchedule);
    idleFor(1s);
    EXPECT_THAT(waitingMessages(log, 1061),
                ElementsAre("Media Package Corrupted: 101 InstanceID: 1"));
    addPackageRows(connection, 101, "full_linear", {1});
    EXPECT_THAT(next(1), ElementsAre(1));
}

TEST_F(PackageSelectorTest, AnEmptyLoopedPackageOrAFailingDrawDisqualifies) {
    addScheduleRows(connection, 1, {{"loops", 2}});
    addScheduleRows(connection, 2);
    addPackageRows(connection, 102, "single_linear", {2});
    connection.query("CREATE TRIGGER refuse BEFORE UPDATE ON media "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    addPlayableSchedule(connection, 3);
    EXPECT_THAT(next(4), ElementsAre(0, 0, 3, 3));
    EXPECT_THAT(monday("ready"), ElementsAre("0", "0", "1"));
    EXPECT_THAT(waitingMessages(log, 1061),
                ElementsAre("Media Package Corrupted: 101 InstanceID: 1 Disqualifying Media", _));
    EXPECT_THAT(waitingMessages(log, 1062),
                ElementsAre("Basic Advertisement Disqualified! Error With InstanceID: [1]", _));
    EXPECT_FALSE(properties.syncSchedule);
}

TEST_F(PackageSelectorTest, AStatementThatFailsWithAScheduleInHandDisqualifiesItAtOnce) {
    addPlayableSchedule(connection, 1);
    addPlayableSchedule(connection, 2);
    addConditionRow(connection, 102, 1, "GT", "70");
    readings["CURRENTTEMP"] = "80";
    connection.query("CREATE TRIGGER refuse BEFORE UPDATE OF played ON basic_advertisements "
                     "WHEN NEW.played = 1 AND OLD.instanceID = 1 "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    properties.seekToConditional = true;
    EXPECT_THAT(next(1), ElementsAre(0));
    EXPECT_TRUE(properties.seekToConditional);
    EXPECT_THAT(monday("ready"), ElementsAre("0", "1"));
    EXPECT_THAT(waitingMessages(log, 1061),
                ElementsAre("Media Package Corrupted: 101 InstanceID: 1 Disqualifying Media"));
    EXPECT_THAT(waitingMessages(log, 1062),
                ElementsAre("Basic Advertisement Disqualified! Error With InstanceID: [1]"));

    EXPECT_THAT(next(1), ElementsAre(2));
    EXPECT_FALSE(properties.seekToConditional);
}

TEST_F(PackageSelectorTest, AnApprovedScheduleWhoseTurnCannotBeWrittenEndsTheSeeking) {
    addPlayableSchedule(connection, 1);
    addConditionRow(connection, 101, 1, "GT", "70");
    readings["CURRENTTEMP"] = "80";
    connection.query("CREATE TRIGGER refuse BEFORE UPDATE OF played ON basic_advertisements "
                     "WHEN NEW.played = 1 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    properties.seekToConditional = true;
    EXPECT_THAT(next(1), ElementsAre(0));
    EXPECT_FALSE(properties.seekToConditional);
    EXPECT_THAT(monday("ready"), ElementsAre("0"));
}

TEST_F(PackageSelectorTest, OnAFullDiskTheRotationGoesOnInMemoryUntilTheFileIsWrittenAgain) {
    addPlayableSchedule(connection, 1);
    addScheduleRows(connection, 2);
    addPackageRows(connection, 102, "single_linear", {7, 8});
    addPlayableSchedule(connection, 3, {{"maxRotationFrequency", 2}});
    EXPECT_THAT(next(1), ElementsAre(1));

    std::vector<double> played;
    {
        const FullDisk fullDisk;
        for (int turn = 0; turn < 7; ++turn) {
            if (const auto package = selector.getNextBasicAd())
                played.push_back(package->media.at(0).mediaID);
        }
    }
    EXPECT_THAT(played, ElementsAre(7, 3, 1, 8, 1, 7, 3));
    EXPECT_TRUE(selector.rotationUsedUp());
    EXPECT_THAT(monday("ready || played"), ElementsAre("11", "10", "10"));
    EXPECT_THAT(waitingMessages(log, 1061), ElementsAre(unknownPackage));

    connection.query("DELETE FROM basic_advertisements WHERE instanceID = 2");
    EXPECT_THAT(next(1), ElementsAre(3));
    EXPECT_THAT(monday("played"), ElementsAre("1", "1"));
}

TEST_F(PackageSelectorTest, ADiskThatFillsDuringTheDrawDisqualifiesNothing) {
    addScheduleRows(connection, 1);
    addPackageRows(connection, 101, "single_linear", {7, 8});
    // The file may not grow, and the last write of the selection needs it to.
    connection.query("CREATE TRIGGER grow AFTER UPDATE ON media "
                     "BEGIN INSERT INTO inventory (name) VALUES (zeroblob(100000)); END");
    connection.query("PRAGMA max_page_count = 1");
    EXPECT_THAT(next(2), ElementsAre(1, 1));
    EXPECT_THAT(monday("ready || played || rotationFrequency"), ElementsAre("111"));
}

TEST_F(PackageSelectorTest, UnreadableTablesAreLoggedOnceAndTriedAgain) {
    addPlayableSchedule(connection, 1);
    connection.query("ALTER TABLE conditions RENAME TO hidden");
    properties.seekToConditional = true;
    for (int tick = 0; tick < 100; ++tick, clock.block(50ms))
        ASSERT_FALSE(selector.getNextBasicAd());
    EXPECT_TRUE(std::exchange(properties.seekToConditional, false));
    EXPECT_THAT(waitingMessages(log, 1061), ElementsAre(unknownPackage));

    connection.query("ALTER TABLE hidden RENAME TO conditions");
    clock.block(1s);
    EXPECT_THAT(next(1), ElementsAre(1));
}

} // namespace
} // namespace signage
