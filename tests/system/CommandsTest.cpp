#include "commands/Server.h"
#include "graphics/Stage.h"
#include "playback/BasicDisplayHandler.h"
#include "support/Pictures.h"
#include "support/SimulatedPlayer.h"
#include "support/SocketClient.h"

#include <QFile>

namespace signage {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Commands : public PlayerFixture {
protected:
    Commands() {
        server.content.display["displayWidth"] = 64;
        server.content.display["displayHeight"] = 32;
        // Full brightness from midnight leaves the picture's grey unchanged, so a different colour
        // is the effect of a command.
        server.content.brightness = {{"00:00", 100}};
        server.content.addSchedule({standin::image(1, imageBytes(0xC8C8C8))});
        loadContent();
        run(15s);
        server.forgetReceived();
    }

    QRgb colour() { return colourAt(renderSurface(stage()), 32, 16); }
};

TEST_F(Commands, EachRequestReachesTheOwnerThatAsksTheServer) {
    // A key that the server refuses still has to cause exactly one request, like the other rows.
    const std::pair<standin::Command, const char*> cases[] = {
        {{"CONDITIONS", "UPDATE"}, "getConditionData.php"},
        {{"REREGISTER", "WRONG"}, "reRegisterPlayer.php"},
        {{"DISPLAY", "UPDATEINFO"}, "getDisplayInfo_v4-0-0.php"},
        {{"BRIGHTNESS", "UPDATE"}, "getBrightness.php"},
        {{"BASICSCHEDULE", "NEW"}, "masterGetSchedule_v4-0-2.php"},
        {{"BASICSCHEDULE", "SYNC"}, "masterGetSchedule_v4-0-2.php"},
        {{"BASICSCHEDULE", "VERIFY"}, "newGetBasicSchedule_v4-0-0.php"},
        {{"MEDIA", "VERIFY"}, "verifyMedia_v4-0-0.php"},
        {{"IPAWS", "NEW"}, "getIPAWS.php"},
        {{"IPAWS", "SYNC"}, "getIPAWS.php"},
        {{"PIES", "UPDATE"}, "getPies.php"},
    };
    for (const auto& [order, path] : cases) {
        server.forgetReceived();
        command(order);
        EXPECT_EQ(server.received(path).size(), 1U) << qPrintable(order.category + order.request);
    }
    // Requests are compared with their case, so this one is logged but restarts nothing.
    command({"DISPLAY", "restart"});
    EXPECT_EQ(logged(1025).last(), "Processing Command [DISPLAY] [restart] [0]");
    EXPECT_THAT(exits, IsEmpty());

    // A message with nothing but a number is logged with placeholders for the absent parts.
    SocketClient(player().server().port()).say("5");
    run(2s);
    EXPECT_EQ(logged(1025).last(), "Processing Command [none] [none] [0]");
}

TEST_F(Commands, BrightnessIsSetAndAlertsAreDropped) {
    command({"BRIGHTNESS", "SETTO", "50.9"});
    // The fraction is dropped: 50 percent of 200 is 100, or 0x64.
    EXPECT_TRUE(nearColour(colour(), 0x646464, 1));

    server.content.alerts = {{1, "Flood"}};
    command({"IPAWS", "NEW"});
    EXPECT_TRUE(player().ipawsHandler.playNext());
    // The server still offers the alert, so the player itself has dropped it.
    command({"IPAWS", "RESET"});
    EXPECT_FALSE(player().ipawsHandler.playNext());
}

TEST_F(Commands, ANudgeUploadsBetweenTheUploadersOwnTicks) {
    const QString upload = "sendUncompressedReports_v1-0-0.php";
    server.faults[upload] = {};
    // The first upload comes from the uploader's own schedule, which may take up to two hours. The
    // nudge then has to bring the second within three seconds.
    ASSERT_TRUE(runUntil([&] { return !server.received(upload).empty(); }, 2h));
    run(2s);
    SocketClient(player().server().port()).say("0,REPORTING,NUDGE");
    run(3s);
    EXPECT_EQ(server.received(upload).size(), 2U);
}

TEST_F(Commands, AFormatErasesTheMediaAndTheContentComesBack) {
    for (const auto& [kind, infoRequests] : {std::pair("SOFTFORMAT", 0U), {"HARDFORMAT", 1U}}) {
        SCOPED_TRACE(kind);
        server.forgetReceived();
        // This file belongs to no content, so it disappears only if the format clears the folder
        // itself.
        const QString stray = folder.write("storage/doodlesMedia/doodle_5.png", "old");
        command({"DISPLAY", kind});
        run(15s);

        EXPECT_FALSE(QFile::exists(stray));
        EXPECT_EQ(server.received("image1.png").size(), 1U);
        EXPECT_EQ(colour(), 0xC8C8C8U);
        // Only the hard format makes the player ask for its display information again.
        EXPECT_EQ(server.received("getDisplayInfo_v4-0-0.php").size(), infoRequests);
    }
    // With neither the details file nor the server at hand, the restarted player must take its ID
    // and its picture from what it stored.
    QFile::remove(folder.path("external/display_details.txt"));
    server.faults[""] = {standin::Fault::Unreachable};
    start();
    run(5s);
    EXPECT_EQ(database().getDisplayID(), 42);
    EXPECT_EQ(colour(), 0xC8C8C8U);
}

TEST_F(Commands, ASyncIsDroppedOfflineAndANewScheduleIsNot) {
    // Only the check-in is disturbed. A request for the schedule would still be answered, so its
    // absence below is the player's own decision.
    server.faults["checkIn.php"] = {};
    ASSERT_TRUE(runUntil([this] { return !properties().playerOnline; }));
    SocketClient supervisor(player().server().port());
    supervisor.say("0,BASICSCHEDULE,SYNC");
    supervisor.say("0,BASICSCHEDULE,NEW");
    // The new schedule is loaded about a minute after the command, and the single request shows
    // that the sync was not kept for later.
    run(59s);
    EXPECT_THAT(server.received("masterGetSchedule_v4-0-2.php"), IsEmpty());
    run(3s);
    EXPECT_EQ(server.received("masterGetSchedule_v4-0-2.php").size(), 1U);
}

TEST_F(Commands, ARestartComesAtOnceOrAfterItsDelay) {
    command({"DISPLAY", "RESTART"});
    EXPECT_EQ(exits.size(), 1U);
    command({"DISPLAY", "SCHEDULERESTART", "120"});
    // The third part of the command is a delay in seconds: after 110 nothing has happened, and ten
    // more bring the exit.
    run(110s);
    EXPECT_EQ(exits.size(), 1U);
    run(10s);
    EXPECT_EQ(exits.size(), 2U);
}

TEST_F(Commands, TheSocketHearsOfEachFinishedWorkAndOfTheRestartAfterAnUpdate) {
    SocketClient supervisor(player().server().port());
    server.content.display["displayWidth"] = 128;
    for (const char* message : {"1,BASICSCHEDULE,SYNC", "2,BRIGHTNESS,UPDATE",
                                "3,DISPLAY,UPDATEINFO", "4,DISPLAY,UPDATEINFORESTART"})
        supervisor.say(message);
    run(30s);

    // Replies are read in the order in which they came. Each completion repeats the number,
    // category and request of its command, and the last one must come before the restart notice
    // and the closing of the connection.
    for (const char* reply :
         {"0,COMMAND_COMPLETE,1:BASICSCHEDULE:SYNC,0", "0,COMMAND_COMPLETE,2:BRIGHTNESS:UPDATE,0",
          "0,COMMAND_COMPLETE,3:DISPLAY:UPDATEINFO,0",
          "0,COMMAND_COMPLETE,4:DISPLAY:UPDATEINFORESTART,0", "3,RESTART", "(closed)"})
        ASSERT_EQ(supervisor.hear(), reply);
    EXPECT_EQ(exits.size(), 1U);
    // The new width takes effect with the restart.
    EXPECT_EQ(stage().surface().size().width(), 128);
}

TEST_F(Commands, AReRegistrationRestartsThePlayerAsTheNewDisplayAndLeaksNoKey) {
    // A refused key must leave the stored serial as it was.
    command({"REREGISTER", "KEY-0"});
    EXPECT_EQ(database().getSerialNumber(), "SERIAL-1");

    server.content.display["displayID"] = 43;
    // The player now regards its connection as unsecure, yet the request that carries the key has
    // to go out over https.
    properties().availableConnection = SecureStatus::UNSECURE;
    command({"REREGISTER", "KEY-2"});
    run(3min);

    EXPECT_EQ(exits.size(), 1U);
    EXPECT_EQ(database().getDisplayID(), 43);
    EXPECT_EQ(server.received("checkIn.php").back().field("displaySerialID"), "SERIAL-2");
    EXPECT_EQ(server.received("reRegisterPlayer.php").back().scheme, "https");
    // The two filtered lists are joined, so neither a registration key nor the sync key may appear
    // in the output.
    EXPECT_THAT(stderrLines.filter("KEY-") + stderrLines.filter(server.content.syncKey), IsEmpty());
}

TEST_F(Commands, AReRegistrationBeforeTheShellOffersOneIsOnlyLogged) {
    // Without the callback the command must not fail inside its timer. It is logged with the key
    // masked, and no request goes out.
    properties().reRegisterPlayer = nullptr;
    command({"REREGISTER", "KEY-2"});

    EXPECT_EQ(logged(1025).last(), "Processing Command [REREGISTER] [***] [0]");
    EXPECT_THAT(server.received("reRegisterPlayer.php"), IsEmpty());
    EXPECT_THAT(stderrLines.filter("A timer failed"), IsEmpty());
    EXPECT_EQ(database().getSerialNumber(), "SERIAL-1");
}

TEST_F(Commands, AStalledDisplayLoopIsReportedToTheServerBeforeTheWatchdogEndsIt) {
    // Stopping the picture from outside leaves the display loop without progress. The three
    // minutes cover the report, the exit and the return of the picture.
    player().playerHandler->stopCurrentlyPlayingMediaFile();
    run(3min);
    EXPECT_EQ(server.received("failureAlert.php").size(), 1U);
    EXPECT_EQ(exits.size(), 1U);
    EXPECT_EQ(colour(), 0xC8C8C8U);
}

} // namespace
} // namespace signage
