/*
 * Checks timers and local-time arithmetic. The fixture tests move a simulated clock by hand, so
 * tick times and counts are exact. The event-loop test waits on the system clock instead, and the
 * calendar test compares local times with fixed UTC instants.
 */
#include "platform/SystemPlatform.h"
#include "support/EventLoop.h"
#include "support/SimulatedPlatform.h"
#include "support/TimeZone.h"

#include <gmock/gmock.h>

namespace signage {
namespace {

using testing::ElementsAre;

struct ClockTest : testing::Test, SimulatedPlatform {};

TEST_F(ClockTest, TimersIgnoreTheWallClockAndOweNoMissedTicks) {
    std::vector<Millis> ticks;
    Timer timer(clock, 100ms, [&] { ticks.push_back(clock.elapsed()); });
    timer.start();
    clock.advance(50ms);
    // Starting a running timer leaves its schedule alone: the first tick still comes at 100ms, not
    // 150ms.
    timer.start();
    clock.setWallClock(clock.now() - 24h);
    clock.advance(150ms);
    // The block ends at 1250ms with many ticks overdue. One is delivered, and the next counts from
    // it, at 1350ms rather than 1300ms.
    clock.block(1050ms);
    clock.advance(100ms);
    EXPECT_THAT(ticks, ElementsAre(100ms, 200ms, 1250ms, 1350ms));
}

TEST_F(ClockTest, ACallBackMayDestroyItsOwnTimerAndOneThatIsDue) {
    int fired = 0;
    std::unique_ptr<Timer> first;
    auto second = std::make_unique<Timer>(clock, 1s, [&] { fired += 100; });
    first = std::make_unique<Timer>(clock, 1s, [&] {
        first.reset();
        second.reset();
        // Runs after both timers are gone, so the callback's captures must outlive its timer.
        ++fired;
    });
    first->start();
    second->start();
    clock.advance(5s);
    EXPECT_EQ(fired, 1);
}

TEST_F(ClockTest, AFailingTimerKeepsTickingAndIsReportedOnce) {
    int ticks = 0;
    Timer timer(clock, 1s, [&] {
        ++ticks;
        throw std::runtime_error("disk\non fire");
    });
    timer.start();
    clock.advance(1h);
    EXPECT_EQ(ticks, 3600);
    EXPECT_THAT(stderrLines, ElementsAre("A timer failed: disk on fire"));

    timer.stop();
    clock.advance(11min);
    timer.start();
    clock.advance(1s);
    // After the stop, the pause and a new start, a failure is reported again.
    EXPECT_EQ(stderrLines.size(), 2);
}

TEST(SystemClock, RunsTimersOnTheEventLoopInTheOrderOfTheirDeadlines) {
    SystemPlatform system;
    Clock& clock = system.platform().clock;
    QStringList order;
    Timer never(clock, 1h, [&] { order << "never"; });
    Timer second(
        clock, 5ms, [&] { order << "second"; }, Timer::Mode::Once);
    Timer first(
        clock, 5ms,
        [&] {
            order << "first";
            second.start();
        },
        Timer::Mode::Once);
    never.start();
    first.start();
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
    EXPECT_THAT(order, ElementsAre("first", "second"));
}

TEST(LocalTimes, SettleRepeatedAndSkippedHoursTheSameWayEveryTime) {
    for (const int monthAskedBefore : {1, 7}) {
        fromLocal({2024, monthAskedBefore, 1});
        // 1:30 happens twice that night; the earlier, at UTC-4, is taken.
        EXPECT_EQ(fromLocal({2024, 11, 3, 1, 30}), fromUtc({2024, 11, 3, 5, 30}));
        // 2:30 is skipped, so it is read at UTC-5, the offset before the change.
        EXPECT_EQ(fromLocal({2024, 3, 10, 2, 30}), fromUtc({2024, 3, 10, 7, 30}));
    }
    EXPECT_EQ(startOfHour(fromUtc({2024, 11, 3, 6, 30})), fromUtc({2024, 11, 3, 6}));
    const Instant longDay = fromLocal({2024, 11, 3, 12});
    EXPECT_EQ(startOfDay(longDay, 1) - startOfDay(longDay), 25h);

    const ScopedTimeZone zone("Asia/Kolkata");
    // 6:10 UTC is 11:40 at UTC+5:30, whose hour began at 5:30 UTC.
    EXPECT_EQ(startOfHour(fromUtc({2024, 1, 1, 6, 10})), fromUtc({2024, 1, 1, 5, 30}));
}

} // namespace
} // namespace signage
