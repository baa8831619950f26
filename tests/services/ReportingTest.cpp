/*
 * Follows plays from being saved, through hourly uploads and a daily count check, to the backup
 * tables. Plays are stored either one by one or as tallies, as sendHourlyReport decides, and the
 * helpers hide the difference so that many tests run in both forms. The simulated clock drives the
 * sending, and an in-memory content server keeps a ledger of what it received. Tests then compare
 * the plays made, those still stored, those backed up and those in the ledger. A test has to start
 * the store before it saves a play.
 */
#include "core/DateTimeFormatter.h"
#include "services/reporting/ReportingDatabaseORM.h"
#include "support/FullDisk.h"
#include "support/StandIn.h"
#include "support/StoreFixture.h"
#include "support/TimeZone.h"

#include <QFile>

namespace signage {
namespace {

using namespace testing;
using Fields = QMap<QString, QString>;

// Local time, so that hours and days in the tests are those of the player and not of UTC.
Instant june(int day, int hour, int minute = 0, int second = 0) {
    return fromLocal({2024, 6, day, hour, minute, second});
}

Report playAt(Instant start, int mediaID = 7) {
    return {.instanceID = 1,
            .startDateTime = start,
            .endDateTime = start + 7500ms,
            .SQLstartDateTime = DateTimeFormatter::convertDateToSQL(start),
            .packageID = 101,
            .mediaID = static_cast<double>(mediaID),
            .mediaAlias = "a+b.png",
            .scheduledPlayLength = 15,
            .playLength = 7.5};
}

class Reporting : public StoreFixture {
public:
    Reporting() {
        properties.reporting = true;
        // Differs from the "FIRST" given to the store on purpose: hourly uploads carry the id from
        // construction, while day checks carry the one the properties hold at the time.
        properties.displaySerialID = "CURRENT";
        serveInMemory(server, network);
    }

    void restart() { store.emplace(platform, "FIRST", properties, log); }
    void startAt(Instant instant) {
        // The clock is set first because starting the store already depends on the date, for
        // example to prune old backups.
        clock.setWallClock(instant);
        restart();
    }
    void runUntil(Instant instant) { clock.advance(instant - clock.now()); }

    // Takes a copy, so one report can be saved repeatedly, but the index the store assigns does
    // not reach the caller.
    void save(Report report) {
        if (properties.sendHourlyReport != 0)
            store->saveCompressedReport(report);
        else
            store->saveReport(report);
    }

    QString file() const { return properties.getNewFileLocation(StorageFolder::reportDatabase); }
    QStringList sql(const std::string& statement) const {
        SqlConnection reader;
        reader.open(file());
        return selectTexts(reader, statement);
    }
    // Counts plays and not rows: a tally row with a playCount of 3 adds 3. total() gives 0 for an
    // empty table, where sum() would give NULL. The prefix "BACKUP_" selects the backup tables
    // instead.
    int stored(const std::string& prefix = "") const {
        return sql("SELECT (SELECT count(*) FROM " + prefix + "REPORTS) + total(playCount) FROM " +
                   prefix + "COMPRESSED_REPORTS")
            .front()
            .toInt();
    }

    // Adds both kinds of ledger entry, so the result means the same in either form.
    int billed() const {
        int plays = static_cast<int>(server.ledger.plays().size());
        for (const auto& tally : server.ledger.tallies())
            plays += tally.playCount;
        return plays;
    }
    std::vector<SentRequest> uploads() const {
        return network.sent(properties.sendHourlyReport != 0 ? "sendCompressedReports.php"
                                                             : "Reports_v1-0-0.php");
    }
    std::vector<SentRequest> counts() const { return network.sent("ReportingCount.php"); }
    QStringList logged(int code) const { return waitingMessages(log, code); }

    standin::ContentServer server;
    std::optional<ReportingDatabaseORM> store;
};

TEST_F(Reporting, SendsEachPlayAsALineOfItsOwnHour) {
    startAt(june(3, 9));
    Report first = playAt(june(3, 9, 5, 7));
    // Calls the store directly, since save() works on a copy and would hide the assigned index.
    store->saveReport(first);
    EXPECT_EQ(first.indexID, 1);
    // One millisecond before ten still belongs to hour 9. The fields left out and the play length
    // that is not a number must go out as 0 or null.
    save({.instanceID = -100, .startDateTime = june(3, 10) - 1ms, .playLength = notANumber});
    Report onTheHour = playAt(june(3, 10));
    // Backslash separates fields and newline separates lines in the upload, so both have to come
    // out as underscores.
    onTheHour.mediaAlias = "a\\b\nc";
    save(onTheHour);
    runUntil(june(4, 0, 1));

    ASSERT_EQ(uploads().size(), 2);
    EXPECT_EQ(uploads()[0].form,
              (Fields{{"displaySerialID", "FIRST"},
                      {"data", R"(1\Mon Jun 3 09:05:07 GMT-0400 2024\7.5\101\7\a+b.png\)"
                               R"(2024-6-3 9:5:7\15\)"
                               "\n"
                               R"(-100\Mon Jun 3 09:59:59 GMT-0400 2024\0\0\0\null\null\0\)"},
                      {"startDateTime", "2024/6/3 9:0:0"},
                      {"endDateTime", "2024/6/3 10:0:0"},
                      {"hour", "9"}}));
    EXPECT_EQ(uploads()[1].form["data"],
              R"(1\Mon Jun 3 10:00:00 GMT-0400 2024\7.5\101\7\a_b_c\2024-6-3 10:0:0\15\)");
    ASSERT_EQ(counts().size(), 1);
    EXPECT_EQ(
        counts()[0].form,
        (Fields{{"date", "2024-06-03"}, {"displaySerialID", "CURRENT"}, {"localCount", "3"}}));
    EXPECT_THAT(logged(1107),
                ElementsAre("Reports For 2024-06-03 Successfully Match Between Player and Server"));
    EXPECT_EQ(stored(), 0);
    EXPECT_THAT(sql("SELECT sql_start_date_time FROM BACKUP_REPORTS"),
                ElementsAre("2024-6-3 9:5:7", "NULL", "2024-6-3 10:0:0"));
    // After the match, the mark stands at the end of the confirmed day, midnight of June 4, and
    // not at the time of the check.
    EXPECT_THAT(sql("SELECT lastSuccessfulSendDateTime FROM REPORTING_PROPERTIES"),
                ElementsAre(QString::number(toEpochMillis(june(4, 0)))));
}

TEST_F(Reporting, CountsPlaysByHourItemAndScheduledLength) {
    properties.sendHourlyReport = 2;
    startAt(june(3, 9));
    save(playAt(june(3, 9, 15)));
    Report play = playAt(june(3, 9, 59, 59));
    // The alias does not split a tally: this play joins the one from 9:15, giving a count of 2
    // under the first alias. A different scheduled length does split it, so the 7.5 second play
    // gets its own line.
    play.mediaAlias = "renamed.png";
    save(play);
    play.scheduledPlayLength = 7.5;
    save(play);
    save(playAt(june(3, 10)));
    runUntil(june(4, 0, 1));

    ASSERT_EQ(uploads().size(), 2);
    EXPECT_EQ(uploads()[0].form, (Fields{{"displaySerialID", "FIRST"},
                                         {"data", R"(1\101\7\a+b.png\2024-06-03\15\2\)"
                                                  "\n"
                                                  R"(1\101\7\renamed.png\2024-06-03\7.5\1\)"},
                                         {"reportDate", "2024-06-03"},
                                         {"hour", "9"}}));
    ASSERT_EQ(counts().size(), 1);
    EXPECT_EQ(counts()[0].form, (Fields{{"date", "2024-6-3"},
                                        {"displaySerialID", "CURRENT"},
                                        {"localCount", "4"},
                                        {"year", "2024"},
                                        {"month", "6"},
                                        {"day", "3"}}));
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(stored("BACKUP_"), 4);
}

TEST_F(Reporting, RepeatsAnHourUntilTheServerNamesIt) {
    // Hour 0 is chosen so that an empty reportHour, if it were read as zero, would wrongly confirm
    // the upload.
    startAt(june(3, 0));
    save(playAt(june(3, 0, 5)));
    // Stops a second short of the hour, so that each 15 second step below covers one attempt, the
    // first of them just after 1:00.
    runUntil(june(3, 1) - 1s);
    for (const char* reply :
         {"<status>successful</status><reportHour>1</reportHour>",
          "<status>successful</status><reportHour/>",
          "<status>failed</status><reportHour>0</reportHour>", "<reportHour>0</reportHour>",
          "<html", "<status>successful</status><reportHour>00</reportHour>"}) {
        network.on("Reports_v1-0-0.php", {reply});
        clock.advance(15s);
    }
    clock.advance(1h);
    // Five replies are refused and "00" is accepted as hour 0. The further hour brings no seventh
    // upload.
    EXPECT_EQ(uploads().size(), 6);
}

TEST_F(Reporting, StartPrunesOldBackupsAndWithReportingOffDropsSinglePlays) {
    startAt(june(3, 22));
    save(playAt(june(3, 22, 10)));
    save(playAt(june(3, 22, 30)));
    save(playAt(june(4, 0)));
    store->saveCompressedReport(playAt(june(4, 0)));
    runUntil(june(4, 0, 1));
    network.forgetSent();

    properties.reporting = false;
    // Four months after June 3 22:20, so the limit falls between the backed-up plays of 22:10 and
    // 22:30.
    startAt(fromLocal({2024, 10, 3, 22, 20}));
    // This hour would carry the 22:30 play past the limit as well, yet it stays, so pruning is not
    // repeated while the store runs. It also shows that nothing is sent with reporting off.
    clock.advance(1h);
    EXPECT_THAT(sql("SELECT sql_start_date_time FROM BACKUP_REPORTS"),
                ElementsAre("2024-6-3 22:30:0"));
    EXPECT_THAT(sql("SELECT * FROM REPORTS"), IsEmpty());
    EXPECT_THAT(sql("SELECT playCount FROM COMPRESSED_REPORTS"), ElementsAre("1"));
    EXPECT_THAT(sql("SELECT * FROM REPORTING_PROPERTIES"), IsEmpty());
    EXPECT_THAT(network.sent(), IsEmpty());
}

TEST_F(Reporting, PrunesOldBackupsWhenTheSinglePlaysCannotBeDropped) {
    startAt(june(3, 22));
    save(playAt(june(3, 22, 10)));
    save(playAt(june(4, 0)));
    runUntil(june(4, 0, 1));
    ASSERT_THAT(sql("SELECT sql_start_date_time FROM BACKUP_REPORTS"),
                ElementsAre("2024-6-3 22:10:0"));
    // The trigger is part of the database file, so it still refuses the deletion after the restart
    // below. Pruning the backups must not depend on that deletion.
    sql("CREATE TRIGGER refuse BEFORE DELETE ON REPORTS BEGIN SELECT RAISE(FAIL, 'refused'); END");

    properties.reporting = false;
    startAt(fromLocal({2024, 10, 4}));
    EXPECT_THAT(sql("SELECT * FROM BACKUP_REPORTS"), IsEmpty());
    EXPECT_THAT(sql("SELECT sql_start_date_time FROM REPORTS"), ElementsAre("2024-6-4 0:0:0"));
    EXPECT_THAT(stderrLines.filter("refused"),
                ElementsAre("Play reports cannot be dropped while reporting is off: "
                            "ReportingV2.db: refused"));
}

TEST_F(Reporting, LeavesADamagedFileAloneAndKeepsThePlaysUntilItIsGone) {
    const QByteArray rubbish(4096, 'x');
    folder.write("storage/ReportingV2.db", rubbish);
    startAt(june(3, 10));
    save(playAt(june(3, 10)));
    runUntil(june(3, 12));
    EXPECT_THAT(stderrLines, ElementsAre("The play-report database cannot be set up: "
                                         "ReportingV2.db: file is not a database"));
    QFile damaged(file());
    ASSERT_TRUE(damaged.open(QFile::ReadOnly));
    EXPECT_EQ(damaged.readAll(), rubbish);

    damaged.remove();
    clock.advance(1min);
    // The play waited in memory for two hours. Within a minute of the file's removal it has been
    // uploaded too.
    EXPECT_EQ(billed(), 1);
}

/// The parameter is `sendHourlyReport`.
class EitherForm : public Reporting, public WithParamInterface<int> {
public:
    EitherForm() { properties.sendHourlyReport = GetParam(); }

    /// Plays of seven minutes, so that they straddle most hours.
    void playUntil(Instant end) {
        // The open start is announced before the time passes and withdrawn only after the save, so
        // the store knows at every moment of a play that is still to come for an earlier hour. The
        // loop ends at or up to seven minutes after the given end, and tests count on plays being
        // assigned by their start.
        while (clock.now() < end) {
            const Instant start = clock.now();
            store->setOpenPlayStart(start);
            clock.advance(7min);
            save(playAt(start, played++ % 3));
            store->setOpenPlayStart(std::nullopt);
        }
    }

    void expectEveryPlayBilledAndEveryDayToMatch() {
        // Long enough to get past the next midnight even on a day of 25 hours, so the last day
        // with plays is checked as well.
        clock.advance(25h);
        EXPECT_EQ(billed(), played);
        EXPECT_EQ(stored(), 0);
        // Together with the empty live tables, this shows that each play was moved once, neither
        // lost nor copied twice.
        EXPECT_EQ(stored("BACKUP_"), played);
        for (const auto& check : server.ledger.dayChecks)
            EXPECT_EQ(check.playerCount, check.serverCount) << check.date.day();
    }

    int played = 0;
};

INSTANTIATE_TEST_SUITE_P(Reporting, EitherForm, Values(0, 1));

TEST_P(EitherForm, SendsEachHourOnceOnDaysWhenTheClocksChange) {
    // In New York the March day lacks hour 2 and gives 23 uploads. The November day lasts 25 hours
    // but gives 24, as both runs of hour 1 go into one upload. Lord Howe shifts by half an hour,
    // which removes no hour number.
    const struct {
        const char* zone;
        LocalTime day;
        int hours;
    } cases[] = {
        {"America/New_York", {2024, 3, 10}, 23},    {"America/New_York", {2024, 11, 3}, 24},
        {"America/St_Johns", {2023, 11, 5}, 24},    {"Australia/Lord_Howe", {2024, 4, 7}, 24},
        {"Australia/Lord_Howe", {2024, 10, 6}, 24}, {"America/Santiago", {2024, 4, 6}, 24},
        {"America/Santiago", {2024, 9, 8}, 23},     {"America/Havana", {2022, 11, 6}, 24},
        {"Pacific/Chatham", {2024, 9, 29}, 23},     {"Antarctica/Troll", {2024, 10, 27}, 24},
    };
    for (const auto& [zone, day, hours] : cases) {
        SCOPED_TRACE(testing::Message() << zone << ", month " << day.month);
        // Has to come before any local time is converted, because both the start of the day and
        // the expected hours depend on the zone.
        const ScopedTimeZone local(zone);
        // File, ledger, sent requests and play counter are cleared together; the totals compared
        // below would otherwise include the previous zone.
        QFile::remove(file());
        server.ledger = {};
        network.forgetSent();
        played = 0;

        startAt(fromLocal(day));
        playUntil(startOfDay(clock.now(), 1));
        expectEveryPlayBilledAndEveryDayToMatch();
        // The 25 hours that follow contain no plays, so the next day asks for no check of its own.
        EXPECT_EQ(counts().size(), 1);
        QSet<QString> distinctHours;
        for (const SentRequest& upload : uploads())
            distinctHours += upload.form["hour"];
        EXPECT_EQ(uploads().size(), hours);
        EXPECT_EQ(distinctHours.size(), hours);
    }
}

TEST_P(EitherForm, SurvivesARestartInEachHalfOfTheRepeatedHour) {
    const Instant firstHalf = fromLocal({2024, 11, 3, 1, 30});
    startAt(firstHalf - 2h);
    // The steps are hours of elapsed time: from the first 1:30 they lead to the second 1:30 and
    // then to 2:30. The restarts come a few minutes later, when the play in progress has ended.
    for (const Instant moment : {firstHalf, firstHalf + 1h, firstHalf + 2h}) {
        playUntil(moment);
        restart();
    }
    expectEveryPlayBilledAndEveryDayToMatch();
}

TEST_P(EitherForm, ResendsAllOfALongDayWhenALateCheckDiffers) {
    startAt(fromLocal({2024, 11, 3}));
    // With two checks failing, the first one to be answered comes after the ledger has been
    // emptied below, and so finds a difference.
    server.faults["ReportingCount.php"] = {.times = 2};
    playUntil(fromLocal({2024, 11, 4}));
    server.ledger = {};
    runUntil(fromLocal({2024, 11, 4, 2, 30}));
    EXPECT_THAT(logged(1104), ElementsAre("Reports For 2024-11-03 Do Not Match - Resending"));
    EXPECT_THAT(logged(1105), ElementsAre("Reports For 2024-11-03 Have Been Fixed"));
    // The ledger was empty, so this holds only if every hour of the day was sent again, including
    // both runs of the repeated one.
    EXPECT_EQ(billed(), played);
    EXPECT_EQ(stored(), 0);
}

TEST_P(EitherForm, RetriesAFailedDayCheckWhenItPassesDaysWithoutPlays) {
    server.faults["ReportingCount.php"] = {.times = 1};
    startAt(june(3, 23));
    playUntil(june(4, 0));
    runUntil(june(4, 0, 30));
    ASSERT_EQ(counts().size(), 1);
    // The clock is put right, days ahead.
    clock.setWallClock(june(7, 9));
    runUntil(june(7, 9, 1));
    // The second request is the repeated check of June 3. June 4 to 6 had no plays and add none.
    EXPECT_EQ(counts().size(), 2);
    expectEveryPlayBilledAndEveryDayToMatch();
}

TEST_P(EitherForm, GivesUpADayThatStillDiffers) {
    network.on("ReportingCount.php", {"<match>false</match><compareDate>2024-6-3</compareDate>"});
    startAt(june(3, 23));
    playUntil(june(4, 1));
    EXPECT_THAT(logged(1104), ElementsAre("Reports For 2024-6-3 Do Not Match - Resending",
                                          "Reports For 2024-6-3 Still Do Not Match"));
    EXPECT_THAT(logged(1105), IsEmpty());
    // Of the 18 plays, the nine that start from 23:00 to 23:56 belong to June 3. They are backed
    // up although the counts never matched, while the nine of June 4 wait for their own check.
    EXPECT_EQ(stored("BACKUP_"), 9);
    EXPECT_EQ(stored(), played - 9);
}

TEST_P(EitherForm, DeletesNothingForAnotherDaysCountOrWhenTheBackupFails) {
    startAt(june(3, 23));
    playUntil(june(3, 23, 30));
    // Says that the counts match, but for the wrong day, so June 3 must not be taken as confirmed.
    network.on("ReportingCount.php", {"<match>true</match><compareDate>2024-06-04</compareDate>"});
    playUntil(june(4, 0, 30));
    EXPECT_EQ(stored(), played);

    network.on("ReportingCount.php", {"<match>1</match><compareDate>2024-06-03</compareDate>"});
    // FAIL keeps what the statement has already inserted, so the backup ends up empty only if the
    // store rolls the whole move back.
    sql(std::string("CREATE TRIGGER refuse BEFORE INSERT ON BACKUP_") +
        (GetParam() ? "COMPRESSED_" : "") +
        "REPORTS WHEN NEW.media_id = 2 BEGIN SELECT RAISE(FAIL, 'refused'); END");
    runUntil(june(4, 1, 30));
    EXPECT_EQ(stored(), played);
    EXPECT_EQ(stored("BACKUP_"), 0);

    sql("DROP TRIGGER refuse");
    runUntil(june(4, 5));
    EXPECT_EQ(stored("BACKUP_"), 9);
    // One check was answered for the wrong day, one matched but its backup failed, and one
    // succeeded.
    EXPECT_EQ(counts().size(), 3);
    EXPECT_EQ(logged(1107).size(), 1);
}

TEST_P(EitherForm, LosesNothingWhenTheClockIsSetBackIntoAConfirmedDay) {
    startAt(june(3, 22));
    playUntil(june(4, 0, 30));
    // Makes sure that June 3 was confirmed and moved before the clock goes back; without that the
    // test would prove nothing.
    ASSERT_GT(stored("BACKUP_"), 0);
    // The new plays fall into hour 23, which is already backed up. As an upload replaces its hour
    // in the ledger, the total is right only if the earlier plays are sent along with the new
    // ones.
    startAt(june(3, 23, 30));
    playUntil(june(4, 2));
    expectEveryPlayBilledAndEveryDayToMatch();
}

TEST_P(EitherForm, SendsAnHourOrDayAgainThatGainsAPlayWhileItsReplyIsAwaited) {
    server.faults[""] = {.kind = standin::Fault::Late, .delay = 10s};
    startAt(june(3, 23, 50));
    save(playAt(june(3, 23, 50)));
    // Stops when the request is out but its reply is still 10 seconds away, so the next play joins
    // an hour whose confirmation is pending. The same is then done with the day check.
    ASSERT_TRUE(clock.advanceUntil([&] { return !uploads().empty(); }, 1h));
    save(playAt(june(3, 23, 51)));
    ASSERT_TRUE(clock.advanceUntil([&] { return !counts().empty(); }, 1h));
    save(playAt(june(3, 23, 52)));
    // These plays were saved without playUntil(), so the counter is set by hand.
    played = 3;
    expectEveryPlayBilledAndEveryDayToMatch();
}

TEST_P(EitherForm, CatchesUpSoonAfterTheClockLeapsByDecades) {
    startAt(fromLocal({2000, 1, 1}));
    playUntil(clock.now() + 20min);
    clock.setWallClock(june(3, 10));
    playUntil(june(3, 10, 50));
    runUntil(june(3, 11, 1));
    // Checked a minute after the hour, before the general check below: the store must not work
    // through 24 empty years step by step.
    EXPECT_EQ(billed(), played);
    expectEveryPlayBilledAndEveryDayToMatch();
}

TEST_P(EitherForm, KeepsThePlaysOfAFullDiskUntilThereIsRoom) {
    startAt(june(3, 22));
    playUntil(june(3, 22, 30));
    {
        const FullDisk full;
        playUntil(june(4, 1));
    }
    // About twenty plays fail to be stored here, but the message appears once.
    EXPECT_THAT(stderrLines.filter("A play cannot be stored"), SizeIs(1));
    expectEveryPlayBilledAndEveryDayToMatch();
}

} // namespace
} // namespace signage
