#include "app/Watchdog.h"

#include "platform/Files.h"
#include "support/StoreFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace signage {
namespace {

class WatchdogTest : public PropertiesFixture {
protected:
    QByteArray status() const {
        return readFile(folder.path("external/playerStatus.txt")).value_or("(none)");
    }

    QJsonObject monitoring() const {
        const auto bytes = readFile(folder.path("storage/playerMonitoring.txt"));
        return QJsonDocument::fromJson(bytes.value_or(QByteArray())).object();
    }

    Instant firstTick = clock.now() + 10s;
    std::optional<Instant> lastCheckIn;
    std::optional<Instant> lastPoll;
    Watchdog watchdog{platform,
                      properties,
                      {.lastCheckInSent = [this] { return lastCheckIn; },
                       .lastPollSent = [this] { return lastPoll; },
                       .restartPlayer = [this] { process.exit(0); }}};
};

TEST_F(WatchdogTest, WritesBothFilesAfterTenSecondsAndThenEveryMinute) {
    properties.displaySerialID = "S-1";
    properties.currentMediaIDPlaying = -100;
    clock.advance(69s);
    EXPECT_EQ(status(), "2024-06-03 10:00:10\nplaying");
    EXPECT_EQ(monitoring(), (QJsonObject{{"displaySerialID", "S-1"},
                                         {"displayID", -1},
                                         {"displayAlias", ""},
                                         {"playerMode", "actual"},
                                         {"currentMediaIDPlaying", -100},
                                         {"timeStamp", qint64{1'717'423'210'000}}}));
    clock.advance(2h);
    EXPECT_EQ(status(), "2024-06-03 12:00:10\nplaying");
}

TEST_F(WatchdogTest, ExitsOnceTheLastCheckInIsOverFiveMinutesOld) {
    lastCheckIn = firstTick;
    clock.advance(1h);
    EXPECT_EQ(process.exitStatus, 0);
    EXPECT_EQ(status(), "2024-06-03 10:06:10\nfrozen");
}

TEST_F(WatchdogTest, ExitsOnceTheDisplayLoopHasStoodStillForOverThreeMinutes) {
    properties.currentDisplayHandlerTime = firstTick;
    clock.advance(1h);
    EXPECT_EQ(process.exitStatus, 0);
    EXPECT_EQ(status(), "2024-06-03 10:04:10\nfrozen");
}

TEST_F(WatchdogTest, ExitsAfterThirtyStalePollsInARowNotCountingOfflineTime) {
    properties.playerOnline = true;
    lastPoll = clock.now() - 2h;
    clock.advance(29min);
    lastPoll = clock.now();
    clock.advance(1min);

    lastPoll = clock.now() - 2h;
    clock.advance(29min);
    properties.playerOnline = false;
    clock.advance(1h);
    EXPECT_FALSE(process.exitStatus);
    properties.playerOnline = true;
    clock.advance(1min);
    EXPECT_EQ(process.exitStatus, 0);
}

TEST_F(WatchdogTest, JudgesOnlyWhileItCanWriteTheStatusFileAndSaysSoOnce) {
    QDir().rmdir(folder.path("external"));
    properties.screenFroze = true;
    clock.advance(1h);
    EXPECT_FALSE(process.exitStatus);
    EXPECT_FALSE(monitoring().isEmpty());
    ASSERT_EQ(stderrLines.size(), 1);
    EXPECT_TRUE(stderrLines[0].contains("the freeze rules are off"));

    QDir().mkdir(folder.path("external"));
    clock.advance(1min);
    EXPECT_EQ(process.exitStatus, 0);
}

} // namespace
} // namespace signage
