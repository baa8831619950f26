#include "support/Bystander.h"
#include "support/Pictures.h"

namespace signage {
namespace {

struct Scenario {
    const char* name;
    LocalTime day;
    int sendHourlyReport;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

/// Compares the server's ledger with what a bystander saw on the screen.
class Billing : public PlayerFixture, public testing::WithParamInterface<Scenario> {
public:
    void watchUntil(Instant end) { bystander.watch(end - clock.now()); }

    /// How often each media played: by the second of its start, or by date and hour.
    using Counts = std::map<std::pair<std::string, int>, int>;

    static std::string period(Instant start) {
        const LocalTime local = toLocal(start);
        return GetParam().sendHourlyReport != 0
                   ? std::to_string(local.day) + " " + std::to_string(local.hour)
                   : std::to_string(toEpochMillis(start) / 1000);
    }

    Counts seenBefore(Instant end) const {
        Counts counts;
        for (const Bystander::Play& play : bystander.plays) {
            if (play.finished && play.start < end)
                ++counts[{period(play.start), play.mediaID}];
        }
        return counts;
    }

    Counts billed() const {
        Counts counts;
        for (const auto& play : server.ledger.plays())
            ++counts[{period(fromEpochMillis(play.start.toMSecsSinceEpoch())), play.mediaID}];
        for (const auto& tally : server.ledger.tallies()) {
            const QDate date = tally.date;
            const Instant hour = fromLocal({date.year(), date.month(), date.day(), tally.hour});
            counts[{period(hour), tally.mediaID}] += tally.playCount;
        }
        return counts;
    }

    Bystander bystander{*this};
};

INSTANTIATE_TEST_SUITE_P(DaysWhenTheClocksChange, Billing,
                         testing::Values(Scenario{"ShortDayPerPlay", {2024, 3, 10}, 0},
                                         Scenario{"ShortDayAggregate", {2024, 3, 10}, 1},
                                         Scenario{"LongDayPerPlay", {2024, 11, 3}, 0},
                                         Scenario{"LongDayAggregate", {2024, 11, 3}, 1}));

TEST_P(Billing, TheLedgerHoldsExactlyThePlaysThatRanToTheirEnd) {
    using standin::Fault;
    const Instant day = fromLocal(GetParam().day);
    const Instant nextDay = startOfDay(day, 1);
    server.content.display["sendHourlyReport"] = GetParam().sendHourlyReport;
    server.content.display["commandsDelay"] = 30;
    server.content.display["ipawsEnabled"] = true;
    server.content.display["ipawsDelay"] = 20;
    server.content.alerts = {{1, "Flood warning"}};
    // Long enough to straddle most hours.
    server.content.addSchedule({standin::image(1, imageBytes(0xFF0000), 47),
                                standin::image(2, imageBytes(0x00FF00), 113),
                                standin::image(3, imageBytes(0x0000FF), 71.5)});
    clock.setWallClock(day - 90min);
    bringOnline();
    runLean();
    server.announceContent();

    // The server takes two uploads whose replies never arrive.
    server.faults["sendUncompressedReports_v1-0-0.php"] = {.kind = Fault::CutOff, .times = 2};
    server.faults["sendCompressedReports.php"] = {.kind = Fault::Stall, .times = 2};
    // The first day check goes unanswered.
    server.faults["ReportingCount.php"] = {.kind = Fault::Silence, .times = 1};
    // Power cuts on either side of the change of the clocks.
    for (const Millis cut : {100min, 130min}) {
        watchUntil(day + cut);
        start();
    }
    watchUntil(day + 9h);
    server.faults[""] = {.kind = Fault::Nonsense};
    watchUntil(day + 11h);
    server.faults.clear();
    // An outage across two midnights, during which the player gives up and exits again and again.
    watchUntil(nextDay - 80min);
    server.faults[""] = {.kind = Fault::Unreachable};
    const Instant lastDay = startOfDay(day, 2);
    watchUntil(lastDay + 20min);
    // A power cut while the backlog is being sent.
    server.faults.clear();
    watchUntil(lastDay + 24min);
    start();
    watchUntil(lastDay + 65min);

    const Counts expected = seenBefore(lastDay + 1h);
    EXPECT_GT(bystander.plays.size(), 2200);
    EXPECT_GT(std::ranges::count(bystander.plays, -100, &Bystander::Play::mediaID), 50);
    EXPECT_GT(exits.size(), 20);
    EXPECT_EQ(billed(), expected);
    ASSERT_EQ(server.ledger.dayChecks.size(), 3);
    for (const auto& check : server.ledger.dayChecks)
        EXPECT_EQ(check.playerCount, check.serverCount) << "on day " << check.date.day();
    EXPECT_EQ(logged(1107).size(), 3);
}

} // namespace
} // namespace signage
