/*
 * Plays one simulated Tuesday and checks that each schedule gets the share of screen time that the
 * pies give its group. The fixture puts schedules on the server, runTo moves the clock forward,
 * and expectShares compares what the server's ledger was told with the expected percentages. The
 * short-lived pie must be in the player's database before the player is killed and started again
 * at 02:30, long before the schedules open at 06:00.
 */
#include "support/Pictures.h"
#include "support/SimulatedPlayer.h"

namespace signage {
namespace {

using namespace testing;

Instant tuesday(int hour, int minute = 0) {
    return fromLocal({2024, 6, 4, hour, minute});
}

struct PieDayTest : PlayerFixture {
    /// Half-minute pictures from 06:00 to 15:00, reported under `mediaID`.
    void addSchedule(int mediaID, const char* group, bool sponsor = false) {
        standin::Schedule& schedule =
            server.content.addSchedule({standin::image(mediaID, imageBytes(0xFF0000), 30)});
        schedule.type = group;
        schedule.sponsor = sponsor;
        schedule.dayStart = "06:00:00";
        schedule.dayEnd = "15:00:00";
    }

    void runTo(Instant end) { run(end - clock.now()); }

    /// The seconds that the server was told each media played, of the plays begun in the span.
    std::map<int, double> secondsPlayed(Instant from, Instant until) const {
        // A play counts whole in the span in which it begins: one begun at 07:59:50 gives its 30
        // seconds to the span from 6 to 8 and nothing to the next.
        std::map<int, double> seconds;
        for (const standin::Ledger::Play& play : server.ledger.plays()) {
            const Instant begin = fromEpochMillis(play.start.toMSecsSinceEpoch());
            if (begin >= from && begin < until)
                seconds[play.mediaID] += play.playLength;
        }
        return seconds;
    }

    /// In per cent of the whole span, so that time spent black is missed.
    void expectShares(int fromHour, int untilHour, const std::map<int, double>& shares) const {
        std::map<int, double> seconds = secondsPlayed(tuesday(fromHour), tuesday(untilHour));
        for (const auto& [mediaID, share] : shares) {
            // From 6 to 8 is 7200 seconds, so a share of 18.75 is 1350 seconds or 45 plays, and
            // the tolerance of 1 is 72 seconds. A media that never played reads as 0.
            EXPECT_NEAR(seconds[mediaID] / ((untilHour - fromHour) * 3600) * 100, share, 1)
                << "media " << mediaID << " from " << fromHour << " to " << untilHour;
        }
    }
};

TEST_F(PieDayTest, ADayThatBeginsAtNightPlaysByTheShares) {
    enum { cityA = 1, cityB, school, admin, advertiser, citySponsor, schoolSponsor };
    addSchedule(cityA, "city");
    addSchedule(cityB, "city");
    addSchedule(school, "school");
    addSchedule(admin, "tarvine");
    addSchedule(advertiser, "sponsor");
    addSchedule(citySponsor, "city", true);
    addSchedule(schoolSponsor, "school", true);
    server.content.display["scheduleType"] = "kav";
    server.content.display["commandsDelay"] = 60;
    server.content.basePie = {.school = 30, .city = 40, .sponsor = 10, .admin = 20};
    server.content.transitoryPies = {{40, 20, 25, 15, "08:00:00", "09:59:59"}};
    runLean();
    loadContent();
    ASSERT_TRUE(runUntil([&] { return !database().getTransitoryPies().empty(); }));

    kill();
    clock.setWallClock(tuesday(2, 30));
    start();
    runTo(tuesday(4));
    // The count includes earlier writes, so only the difference tells what an idle hour costs: at
    // most one change a minute.
    const std::int64_t changes = database().connection.totalChanges();
    runTo(tuesday(5));
    EXPECT_LE(database().connection.totalChanges() - changes, 60) << "more than check-in stamps";
    runTo(tuesday(16, 10));

    // Each sponsor's slice is cut from its own group.
    const std::map<int, double> base{{cityA, 18.75},      {cityB, 18.75},   {school, 27.5},
                                     {admin, 20},         {advertiser, 10}, {citySponsor, 2.5},
                                     {schoolSponsor, 2.5}};
    EXPECT_THAT(secondsPlayed(tuesday(0), tuesday(6)), IsEmpty());
    // City's 40 gives 2.5 to its sponsor and splits the other 37.5 between two schedules, 18.75
    // each; school keeps 30 - 2.5 = 27.5.
    expectShares(6, 8, base);
    // City has only 20 in these hours, so each of its two schedules gets (20 - 2.5) / 2 = 8.75.
    expectShares(8, 10,
                 {{cityA, 8.75},
                  {cityB, 8.75},
                  {school, 37.5},
                  {admin, 15},
                  {advertiser, 25},
                  {citySponsor, 2.5},
                  {schoolSponsor, 2.5}});
    // Back on the base pie, the groups make up what the morning took from them.
    expectShares(6, 15, base);
    EXPECT_THAT(secondsPlayed(tuesday(15), tuesday(24)), IsEmpty());
    EXPECT_THAT(logged(1061), IsEmpty());
}

} // namespace
} // namespace signage
