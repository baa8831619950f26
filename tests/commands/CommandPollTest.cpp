#include "commands/CommandPoll.h"

#include "support/StoreFixture.h"

namespace signage {
namespace {

constexpr const char* endpoint = "getCommands.php";

class CommandPollTest : public StoreFixture {
protected:
    CommandPollTest() {
        properties.playerOnline = true;
        properties.displaySerialID = "S-1";
        answer("<commands/>");
        poll.start();
    }

    void answer(const QByteArray& body) { network.on(endpoint, {.body = body, .delay = 0ms}); }

    /// Runs to the next poll, lets it be answered and gives the time that took.
    Millis nextPoll() {
        const Instant before = clock.now();
        network.forgetSent();
        clock.advanceUntil([this] { return !network.sent(endpoint).empty(); }, 1h);
        clock.advance(0ms);
        return clock.now() - before;
    }

    std::vector<Command> received;
    CommandPoll poll{platform, properties, log,
                     [this](const Command& command) { received.push_back(command); }};
};

TEST_F(CommandPollTest, SendsWhatIsPlayingAndHandsOverCommandsInOrder) {
    properties.displayID = 42;
    properties.currentMediaIDPlaying = 1;
    properties.currentMediaPackagePlaying = 2;
    properties.currentSchedulePlaying = 3;
    properties.currentMediaPlayLength = 7.5;
    answer("<commands><command><category>A</category><request>007</request>"
           "<referenceID>5</referenceID></command><command><category>B</category></command>"
           "</commands>");
    nextPoll();

    EXPECT_EQ(network.sent(endpoint).at(0).raw.body,
              "displaySerialID=S-1&displayID=42&mediaID=1&packageID=2&scheduleID=3&"
              "mediaPlayLength=7.5");
    EXPECT_THAT(received,
                testing::ElementsAre(Command{"A", "007", 5}, Command{"B", "", std::nullopt}));
    EXPECT_TRUE(waitingMessages(log, 1024).isEmpty());

    answer("<commands>garbled</commands>");
    nextPoll();
    EXPECT_EQ(waitingMessages(log, 1024).size(), 1);
    EXPECT_EQ(received.size(), 2U);
}

TEST_F(CommandPollTest, AnEmptyCommandElementIsNoCommand) {
    const std::pair<const char*, std::vector<Command>> cases[] = {
        {"<commands><command></command></commands>", {}},
        {"<commands><command/><command> </command></commands>", {}},
        {"<commands><command/><command><category>A</category></command></commands>",
         {{"A", "", std::nullopt}}},
    };
    for (const auto& [body, expected] : cases) {
        received.clear();
        const qsizetype errors = waitingMessages(log, 1024).size();
        answer(body);
        nextPoll();
        EXPECT_EQ(received, expected) << body;
        EXPECT_EQ(waitingMessages(log, 1024).size(), errors + (expected.empty() ? 1 : 0)) << body;
    }
}

TEST_F(CommandPollTest, BacksOffWhileNothingComesAndSpeedsUpOnePollAfterACommand) {
    properties.throttleMultiplier = 2;
    const Instant start = clock.now();
    for (const auto& [quiet, delay] : std::map<Millis, Millis>{
             {1min, 4s}, {6min, 12s}, {31min, 24s}, {62min, 36s}, {25h, 60s}}) {
        clock.setWallClock(start + quiet);
        nextPoll();
        nextPoll();
        EXPECT_EQ(nextPoll(), delay);
    }
    answer("<commands><command><category>A</category></command></commands>");
    nextPoll();
    EXPECT_EQ(nextPoll(), 60s);
    EXPECT_EQ(nextPoll(), 4s);
}

TEST_F(CommandPollTest, AnUnusableDelayPollsEveryTwoSeconds) {
    for (const double delay : {0.0, -5.0, notANumber}) {
        properties.commandsDelay = delay;
        nextPoll();
        EXPECT_EQ(nextPoll(), 2s);
    }
}

TEST_F(CommandPollTest, PollsOnlyOnlineAndOneAtATimeAndOnlyAStreamErrorLeavesHttps) {
    properties.playerOnline = false;
    clock.advance(10s);
    properties.playerOnline = true;
    network.on(endpoint, {.outcome = SimulatedReply::Outcome::Silence});
    clock.advance(31s);
    EXPECT_EQ(network.sent(endpoint).size(), 1U);
    network.on(endpoint, {.status = 500});
    clock.advance(1s);
    EXPECT_EQ(properties.availableConnection, SecureStatus::UNKNOWN);

    properties.forceSecureConnection = true;
    clock.advance(10s);
    EXPECT_EQ(properties.availableConnection, SecureStatus::UNKNOWN);
    properties.forceSecureConnection = false;
    clock.advance(10s);
    EXPECT_EQ(properties.availableConnection, SecureStatus::UNSECURE);
}

} // namespace
} // namespace signage
