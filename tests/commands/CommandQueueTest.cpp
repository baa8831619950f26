#include "commands/CommandQueue.h"

#include "support/StoreFixture.h"

namespace signage {
namespace {

class CommandQueueTest : public StoreFixture {
protected:
    /// The seconds, from now, at which a runner would get a command.
    std::vector<int> busySeconds(CommandQueue& commands, int seconds) {
        std::vector<int> busy;
        for (int second = 1; second <= seconds; ++second) {
            clock.block(1s);
            if (commands.takeNext())
                busy.push_back(second);
        }
        return busy;
    }

    CommandQueue queue{clock, properties, log};
};

TEST_F(CommandQueueTest, RequestFlagsQueueOnceBehindWhatWaitsAndNoKeyIsLogged) {
    queue.add({"REREGISTER", "SECRET", std::nullopt});
    properties.updatePies = properties.displayUpdateInfoFlag = true;
    properties.syncSchedule = properties.scheduleRestart = true;
    busySeconds(queue, 10);

    EXPECT_THAT(waitingMessages(log, 1025),
                testing::ElementsAre("Processing Command [REREGISTER] [***] []",
                                     "Processing Command [DISPLAY] [RESTART] [0]",
                                     "Processing Command [BASICSCHEDULE] [SYNC] [0]",
                                     "Processing Command [DISPLAY] [UPDATEINFO] [0]",
                                     "Processing Command [PIES] [UPDATE] [0]"));
}

TEST_F(CommandQueueTest, OnlyTheFirstDelayedRestartCounts) {
    const std::pair<std::optional<double>, int> cases[] = {
        {120, 120}, {0, 1}, {std::nullopt, 30}, {notANumber, 30}};
    for (const auto& [reference, due] : cases) {
        CommandQueue commands(clock, properties, log);
        commands.scheduleRestart(reference);
        commands.scheduleRestart(5);
        EXPECT_EQ(busySeconds(commands, 130).at(0), due);
    }
}

TEST_F(CommandQueueTest, VerifiesOnceAnHourWhenTheDisplayAsksForIt) {
    EXPECT_TRUE(busySeconds(queue, 3600).empty());
    properties.verifySchedule = true;
    const int first = properties.communicationMinute * 60;
    EXPECT_THAT(busySeconds(queue, 7200), testing::ElementsAre(first, first + 3600));
}

} // namespace
} // namespace signage
