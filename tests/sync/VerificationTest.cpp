#include "sync/MediaVerificationService.h"
#include "sync/ScheduleVerificationService.h"
#include "sync/SyncFixture.h"

namespace signage {
namespace {

using standin::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

constexpr const char* listPath = "/newGetBasicSchedule_v4-0-0.php";
constexpr const char* countPath = "/getNumActiveSchedules_v4-0-0.php";
constexpr const char* verdictPath = "/masterVerify_v4-0-0.php";
constexpr const char* mediaPath = "/verifyMedia_v4-0-0.php";

/// Starts with loaded content that agrees with the server's.
class Verification : public SyncFixture {
public:
    Verification() {
        content.addSchedule({standin::image(12, "twelve")});
        content.addSchedule({standin::doodle(15, {{.type = "video", .file = {"v.mp4", "video"}}})});
        content.schedules[1].package.media[0].lastUpdated = "2019-05-04 10:20:30";
        load();
    }

    // The wait has to cover the reply and the steps that follow from it, or the time-out when the
    // server stays silent.
    void verify(Millis wait = 1s) {
        schedules.verifySchedule(content.serialID);
        clock.advance(wait);
    }

    /// Whether a media verification asks for a new load.
    bool mediaVerificationAsksForSync() {
        // The request flag is read and cleared in one step, so that one verification's answer
        // cannot be taken for the next one's.
        media.verifyMedia();
        clock.advance(100ms);
        return std::exchange(properties.syncSchedule, false);
    }

    // These are written by the callbacks of the two services below. The schedule service is also
    // constructed with the media service, so the order of declaration matters.
    std::vector<CommandTags> tags;
    int syncsQueued = 0;
    int timerRestarts = 0;
    MediaVerificationService media{platform, properties, database,
                                   [this](CommandTags tag) { tags.push_back(tag); }};
    ScheduleVerificationService schedules{platform,
                                          {[this] { ++syncsQueued; }, [this] { ++timerRestarts; }},
                                          database,
                                          properties,
                                          media};
};

TEST_F(Verification, AgreementAtEveryStepMakesThePlayerStable) {
    properties.playerStatus = PlayerStatus::UNSTABLE;
    const Instant start = clock.now();
    verify();

    // The list request sends the serial in displayID, whereas the verdict request sends the number
    // 42 there and the serial in a field of its own.
    EXPECT_EQ(network.sent(listPath).at(0).raw.body, "referenceID=-1&displayID=SERIAL-1");
    EXPECT_EQ(network.sent(verdictPath).at(0).raw.body, "displayID=42&displaySerialID=SERIAL-1");
    EXPECT_EQ(network.sent(mediaPath).at(0).form["data"],
              "12,2024/01/01 08:00:00|15,2019/05/04 10:20:30");
    EXPECT_THAT(logged(1076), ElementsAre("Schedule and Media Verification: Verified Correct"));
    EXPECT_THAT(tags, ElementsAre(CommandTags::BASICSCHEDULE_SYNC));
    EXPECT_EQ(properties.playerStatus, PlayerStatus::STABLE);
    EXPECT_GT(properties.lastSuccessfulVerify.get(), start);
    EXPECT_EQ(properties.lastVerifyBeforeSync, properties.lastSuccessfulVerify.get());
    EXPECT_EQ(syncsQueued, 0);
}

TEST_F(Verification, EveryDifferenceIsNamedAndQueuesOneSync) {
    // Each change touches the server or the store after the load: schedule 1 is one second newer
    // on the server, two more schedules exist only there, and a single weekday row of schedule 2
    // is marked not ready.
    content.schedules[0].lastUpdated = "2024-01-01 08:00:01";
    content.addSchedule({});
    content.addSchedule({});
    database.query("UPDATE basic_advertisements SET ready=0 WHERE instanceID=2 AND weekday='MON'");
    verify();

    EXPECT_THAT(
        logged(1075),
        ElementsAre("Schedule Verification: Schedule Fault.SYNC.Reason: Remote Schedule "
                    "Length is 4 Local Schedule Length is 3 | Schedule 1 Timestamp MisMatch "
                    "| Schedule 2 is NOT READY | Could not match Any Schedules | Could not "
                    "match Any Schedules"));
    // Only schedules known on both sides get an entry of their own. The five findings above share
    // one entry and one sync, and the master verdict is not requested.
    EXPECT_THAT(logged(1073),
                ElementsAre("Schedule Verification: Schedule MisMatch - InstanceID: 1",
                            "Schedule Verification: Scheduled Item NOT READY - InstanceID: 2"));
    EXPECT_EQ(syncsQueued, 1);
    EXPECT_THAT(network.sent(verdictPath), IsEmpty());
}

TEST_F(Verification, AnEntryWithoutAReadableTimeIsAMismatch) {
    for (const char* time : {"", "yesterday"}) {
        // Local content is unchanged, so the time alone causes the mismatch. Both the empty and
        // the unreadable one queue a sync.
        content.schedules[0].lastUpdated = time;
        verify();
    }
    EXPECT_EQ(syncsQueued, 2);
}

TEST_F(Verification, AFailedMasterVerificationOnlyLogs) {
    server.faults[verdictPath] = {Fault::Unreachable};
    verify();
    network.on(verdictPath, {"<status>failed</status>"});
    verify();

    EXPECT_THAT(logged(1075), SizeIs(2));
    EXPECT_THAT(network.sent(mediaPath), IsEmpty());
    // Neither counter ever goes down, so a sum of zero means that both are zero.
    EXPECT_EQ(syncsQueued + timerRestarts, 0);
}

TEST_F(Verification, TheListIsThatOfThePlayerModeOrTheOneChosenLast) {
    // The order of the rows matters: "standby" repeats the previous choice, so the third row asks
    // for the demo list only because the second did. Six rows also use up the six sends allowed in
    // a row, and a seventh would get no request.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"standby", "basic", listPath},
        {"demo", "kav", "/getDemoSchedule.php"},
        {"standby", "kav", "/getDemoSchedule.php"},
        {"testing", "basic", "/getTestingSchedule.php"},
        {"shipped", "kav", "/KAV/newGetBasicSchedule.php"},
        {"finalized", "basic", listPath},
    };
    for (const auto& [mode, type, path] : cases) {
        properties.playerMode = mode;
        properties.scheduleType = type;
        network.forgetSent();
        verify();
        EXPECT_THAT(network.sent(path), SizeIs(1)) << mode << ' ' << type;
    }
}

TEST_F(Verification, SixSendsNeedAGapOfMoreThanTenMinutesBeforeTheNext) {
    // Sends go out at minutes 0, 5, 10, 15, 20 and 25, and the attempt at minute 30 is refused.
    // The one at minute 35 comes exactly ten minutes after the last send and is refused too.
    for (int attempt = 0; attempt < 7; ++attempt)
        verify(5min);
    verify(1ms);
    EXPECT_THAT(network.sent(listPath), SizeIs(6));
    EXPECT_THAT(logged(1074), SizeIs(2));

    // The extra millisecond has taken the gap just past ten minutes. Setting the wall clock back a
    // day must not hold up the next send.
    clock.setWallClock(clock.now() - 24h);
    verify();
    EXPECT_THAT(network.sent(listPath), SizeIs(7));
}

TEST_F(Verification, AFaultCostsTwoUnitsAndRestartsTheTimerWhileUnitsRemain) {
    // This success costs one unit of six. The silent attempts bring the total to 3, 5 and 7, so
    // the timer is restarted after the first two, and the third reaches the limit.
    verify();
    server.faults[listPath] = {Fault::Silence};
    for (int attempt = 0; attempt < 3; ++attempt)
        verify(45s);

    EXPECT_THAT(logged(1071), SizeIs(3));
    EXPECT_EQ(timerRestarts, 2);
    EXPECT_THAT(logged(1074), ElementsAre("Maximum Verification Requests Reached!  There May Be "
                                          "Something Wrong With This Schedule"));
}

TEST_F(Verification, OnlyAConfirmedCountOfZeroEmptiesThePlayer) {
    // An entry that cannot be read counts as no schedule, so the server is asked for the number.
    // It answers 2, which contradicts the empty list, and nothing is deleted.
    network.on(listPath, {"<schedule><advertisement>oops</advertisement></schedule>"});
    verify();
    network.on(countPath, {"<count>false</count>"});
    verify();
    EXPECT_THAT(logged(1070), SizeIs(2));
    ASSERT_THAT(logged(1101), SizeIs(2));
    EXPECT_TRUE(logged(1101)[0].endsWith("Found: 2"));
    EXPECT_THAT(select("SELECT mediaID FROM media"), SizeIs(2));

    // Now the empty list and the count agree. The media rows move to the backup table, and the
    // player counts as verified and stable without a media verification.
    network.on(listPath, {"<schedule/>"});
    network.on(countPath, {"<count>0</count>"});
    verify();
    EXPECT_EQ(network.sent(countPath).at(2).raw.body, "displayID=SERIAL-1&playerMode=actual");
    EXPECT_THAT(select("SELECT mediaID FROM media"), IsEmpty());
    EXPECT_THAT(select("SELECT mediaID FROM media_backup"), SizeIs(2));
    EXPECT_EQ(properties.playerStatus, PlayerStatus::STABLE);
    EXPECT_TRUE(properties.lastSuccessfulVerify.get());
    EXPECT_THAT(tags, IsEmpty());
}

TEST_F(Verification, AnUnusableDoubleCheckVerifiesAgainUntilTheBudgetIsSpent) {
    server.faults[listPath] = {Fault::Nonsense};
    network.on(countPath, {"<count/>"});
    // Each attempt fails and costs two units, so three attempts spend the budget of six. The wait
    // of eleven minutes exceeds the ten-minute gap, so the next call starts a second round of
    // three.
    verify(11min);
    network.on(countPath, {.status = 500});
    verify();

    EXPECT_THAT(logged(1102), SizeIs(6));
    EXPECT_THAT(logged(1103), SizeIs(6));
    EXPECT_THAT(logged(1074), SizeIs(2));
    EXPECT_THAT(select("SELECT mediaID FROM media"), SizeIs(2));
}

TEST_F(Verification, TheServersDisagreementAsksForASyncAndItsSilenceForNothing) {
    network.on(mediaPath, {"<matches>0</matches>"});
    EXPECT_TRUE(mediaVerificationAsksForSync());
    // An empty answer and a server error both leave the question open, and neither may trigger a
    // load.
    for (const SimulatedReply& reply :
         {SimulatedReply{"<matches/>"}, SimulatedReply{.status = 500}}) {
        network.on(mediaPath, reply);
        EXPECT_FALSE(mediaVerificationAsksForSync());
    }
    EXPECT_THAT(tags, IsEmpty());
    EXPECT_THAT(logged(1156), IsEmpty());
}

TEST_F(Verification, MissingAndPartialMediaAreEachLogged) {
    QFile::remove(pathOf("12_" + stamp + ".png"));
    // Both rows now expect 999 bytes. Item 12 has no file and is logged only as missing; item 15
    // has one of another size and is logged as partial.
    database.query("UPDATE media SET fileSize=999");

    EXPECT_TRUE(mediaVerificationAsksForSync());
    EXPECT_THAT(logged(1157),
                ElementsAre("Schedule and Media Verification: Missing Media File: 12"));
    EXPECT_THAT(logged(1158),
                ElementsAre("Schedule and Media Verification: Partial File Found: 15"));
    EXPECT_THAT(logged(1156), ElementsAre("Schedule and Media Verification: Media Mismatch"));
}

TEST_F(Verification, AnEmptyFileOrADoodleFileWithoutAPathFailsTheLocalCheck) {
    putFile("12_" + stamp + ".png", "");
    EXPECT_TRUE(mediaVerificationAsksForSync());
    // The load restores the emptied file, so that the failures below come from the doodle paths
    // alone.
    load();
    for (const SqlValue& path : {SqlValue(), SqlValue("")}) {
        database.query("UPDATE doodleAssets SET androidFileLocation=?", {path});
        EXPECT_TRUE(mediaVerificationAsksForSync());
    }
    ASSERT_THAT(logged(1156), SizeIs(3));
    EXPECT_EQ(logged(1156)[0], "Schedule and Media Verification: Missing Local Media File");

    // The path is still empty, but the type is compared with its case, so the row no longer counts
    // as a video and needs no file.
    database.query("UPDATE doodleAssets SET type='Video'");
    EXPECT_FALSE(mediaVerificationAsksForSync());
}

TEST_F(Verification, TheStartUpSweepKeepsWhatTheTablesName) {
    // An empty file is removed even though the media table names it.
    putFile("12_" + stamp + ".png", "");
    for (const char* name :
         {"15.tmp", "old.mp4", "notes.txt", "doodlesMedia/doodle_9.png", "endorsements/7.png"})
        putFile(name, "x");

    media.verifyLocalMedia();

    // Unnamed media files and the partial download are gone, also from the doodle folder. The text
    // file and the file in the endorsements folder stay.
    EXPECT_THAT(files(), ElementsAre("15_1556979630000.png", "doodlesMedia/doodle_1500.mp4",
                                     "endorsements/7.png", "notes.txt"));
}

} // namespace
} // namespace signage
