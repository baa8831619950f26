#include "commands/Server.h"

#include "support/EventLoop.h"
#include "support/SocketClient.h"
#include "support/StoreFixture.h"

#include <QTcpServer>

namespace signage {
namespace {

using testing::ElementsAre;

class ServerTest : public PropertiesFixture {
protected:
    void connectQueue() {
        server.initialize([this](const Command& command) { queued.push_back(command); });
    }

    std::vector<Command> queued;
    Server server{platform, properties};
    SocketClient client{server.port()};
};

TEST_F(ServerTest, AnswersProbesToEveryClientAndRefusesCommandsUntilConnected) {
    SocketClient listener(server.port());
    for (const char* message : {"0,PING", "0,DATA,x", "0,WATCHDOG,,", "0,PING\n"})
        client.say(message);

    for (SocketClient* each : {&client, &listener}) {
        EXPECT_EQ(each->hear(), "PONG");
        EXPECT_EQ(each->hear(), "0,HEALTH_REPORT,SYSTEM_GOOD,0");
        EXPECT_EQ(each->hear(), "Failed To Parse Command, No Command Service Running");
    }
}

TEST_F(ServerTest, PassesCommandsOnOneAtATimeByCompletionOrTimeOut) {
    connectQueue();
    for (const char* message : {"3,DISPLAY,UPDATEINFO", "x,BRIGHTNESS,SETTO,40.9,extra", "4,É"})
        client.say(message);
    server.notifyCommandProcessingComplete(CommandTags::BRIGHTNESS_SYNC);
    EXPECT_EQ(queued.size(), 1U);

    clock.advance(30s);
    server.notifyCommandProcessingComplete(CommandTags::DISPLAY_UPDATEINFO);
    EXPECT_EQ(client.hear(), "0,COMMAND_COMPLETE,3:DISPLAY:UPDATEINFO,0");
    clock.advance(59s);
    EXPECT_EQ(queued.size(), 2U);
    clock.advance(1s);
    EXPECT_THAT(queued, ElementsAre(Command{"DISPLAY", "UPDATEINFO", 0},
                                    Command{"BRIGHTNESS", "SETTO", 40}, Command{"É", "none", 0}));

    properties.flagRestartOnUpdate = true;
    server.notifyCommandProcessingComplete(CommandTags::DISPLAY_UPDATEINFORESTART);
    EXPECT_EQ(client.hear(), "0,COMMAND_COMPLETE,4:É:none,0");
    EXPECT_EQ(client.hear(), "3,RESTART");
}

TEST_F(ServerTest, AFieldThatIsAbsentReadsAsNoneAndOneThatIsEmptyStaysEmpty) {
    connectQueue();
    const std::pair<const char*, Command> cases[] = {
        {"5", {"none", "none", 0}},
        {"PING", {"none", "none", 0}},
        {"6,CONDITIONS", {"CONDITIONS", "none", 0}},
        {"7,,", {"", "", 0}},
    };
    for (const auto& [message, expected] : cases) {
        queued.clear();
        client.say(message);
        EXPECT_THAT(queued, ElementsAre(expected)) << message;
        clock.advance(60s);
    }
}

TEST(ReceivedCommandTest, AnOverlongEchoIsCutSoThatTheNoticeKeepsItsShape) {
    const QString notice = ReceivedCommand{1, "A", QString(30'000, u'€')}.completionNotice();
    EXPECT_LE(notice.toUtf8().size(), ClientConnection::longestReply);
    EXPECT_TRUE(notice.endsWith("€,0"));
}

TEST_F(ServerTest, LetsInOnlyPermittedPeersHoweverTheirAddressIsWritten) {
    for (const char* permitted : {"127.0.0.5", "::ffff:127.0.0.5", "127.0.0.4/31"}) {
        Settings settings = properties.settings;
        settings.permittedPeers = QStringList{"::1", permitted};
        const Properties guardedState(settings, clock, random);
        const Server guarded(platform, guardedState);

        for (const auto& [from, reply] :
             {std::pair("127.0.0.5", "PONG"), {"127.0.0.1", "(closed)"}}) {
            SocketClient peer(guarded.port(), QHostAddress(from));
            peer.say("0,PING");
            EXPECT_EQ(peer.hear(), reply) << permitted;
        }
    }
}

TEST_F(ServerTest, TakesABusyPortOnceItIsFree) {
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen());
    Settings settings = properties.settings;
    settings.commandPort = occupant.serverPort();
    const Properties lateState(settings, clock, random);
    Server late(platform, lateState);
    occupant.close();

    clock.advance(2min);
    EXPECT_EQ(late.port(), 0);
    late.initialize([](const Command&) {});
    clock.advance(1min);
    EXPECT_EQ(late.port(), settings.commandPort);
}

TEST_F(ServerTest, BoundsWhatAFloodAndADeafClientCanPileUp) {
    connectQueue();
    for (int count = 0; count < 300; ++count)
        client.say("9,FLOOD,X");
    clock.advance(300min);
    EXPECT_EQ(queued.size(), 1 + Server::mostPendingCommands);

    // Far more than the system's buffers hold, and no turn of the loop in which it could be read.
    for (int count = 0; count < 1000; ++count)
        server.sendData(QString(60'000, 'x'));
    EXPECT_TRUE(pumpUntil([&] { return client.socket.state() == QTcpSocket::UnconnectedState; }));

    SocketClient next(server.port());
    next.say("0,PING");
    EXPECT_EQ(next.hear(), "PONG");
}

TEST_F(ServerTest, AFailingHandlerNeverReachesTheEventLoop) {
    server.initialize([](const Command&) { throw std::runtime_error("broken"); });
    client.say("1,A,B");
    client.say("0,PING");
    EXPECT_EQ(client.hear(), "PONG");
    EXPECT_THAT(stderrLines, ElementsAre("A socket message failed: broken"));
}

} // namespace
} // namespace signage
