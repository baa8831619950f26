/*
 * Runs the real player as a separate process and judges it by its exit status, its output, its
 * window and its command socket. The first two tests give it a display that cannot be opened, so a
 * normal exit also proves that no window was tried. The last one depends on its order: enrolment
 * at the dialog, verified content, a changed schedule fetched on command, and a restart command
 * that ends the process.
 */
#include "core/VersionWriter.h"
#include "platform/Files.h"
#include "support/Pictures.h"
#include "support/Printers.h"
#include "support/RealDisplay.h"
#include "support/SocketClient.h"

#include <gmock/gmock.h>

namespace signage {
namespace {

using testing::HasSubstr;

/// No X server answers to it, so any attempt to open a window aborts the program.
constexpr const char* noDisplay = "/nonexistent:0";

/// None when it crashes or does not end.
std::optional<int> exitStatusOf(RealPlayer& player) {
    player.process.waitForFinished(120'000);
    // The wait may run out after two minutes, so a process that still runs is told apart from one
    // that crashed. The empty result equals neither 0 nor 1, so either case fails the comparisons
    // below.
    if (player.process.running() || player.process.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return player.process.exitCode();
}

TEST(Program, HelpAndVersionNeedNeitherADisplayNorSettings) {
    const std::pair<const char*, QString> cases[] = {
        {"--help", "--config"}, {"--version", "signage-player " + versionNumber()}};
    for (const auto& [option, text] : cases) {
        RealPlayer player({}, noDisplay);
        player.start({option});
        EXPECT_EQ(exitStatusOf(player), 0);
        EXPECT_THAT(player.output().toStdString(), HasSubstr(text.toStdString()));
    }
}

TEST(Program, BadSettingsEndItBeforeAWindowOpensWithALineThatNamesTheFault) {
    const struct {
        const char* settings;
        QStringList arguments;
        const char* named;
    } cases[] = {
        {"", {}, "player.ini: serverHost"},
        {"serverHost=cms.test\nstorageFolder=.", {}, "storageFolder must not hold the settings"},
        {"serverHost=cms.test\nstorageFolder=photos", {}, "storageFolder holds files"},
        {"", {"--config", "/nonexistent.ini"}, "/nonexistent.ini: the file cannot be read"},
        {"", {"--confg"}, "confg"},
    };
    for (const auto& [settings, arguments, named] : cases) {
        RealPlayer player({}, noDisplay);
        player.folder.write("player.ini", settings);
        // Written in every case, though it matters only for storageFolder=photos: a folder that
        // already holds files is refused as storage.
        player.folder.write("photos/holiday.jpg", "precious");
        player.start(arguments);
        EXPECT_EQ(exitStatusOf(player), 1) << named;
        EXPECT_THAT(player.output().toStdString(), HasSubstr(named));
    }
}

TEST(Program, GoesFromATypedKeyToVerifiedContentAndObeysItsSocket) {
    constexpr QRgb red = 0xC02020, green = 0x20C020;
    standin::Content content;
    content.addSchedule({standin::image(1, imageBytes(red), 1)});
    RealDisplay display(content, {320, 180}, RealDisplay::AtTheDialog);

    // There is no telling when the window has the keyboard, so the key is typed until it arrives.
    display.await([&] { return display.colour() != 0; });
    display.await([&] {
        // Ctrl+A selects what an earlier round typed, so that a repeat replaces it instead of
        // adding to it.
        display.screen.press({"ctrl+a", "K", "E", "Y", "minus", "2", "Return"});
        return display.server->with(
            [](standin::ContentServer& server) { return server.content.serialID == "SERIAL-2"; });
    });
    display.awaitVerifiedContent();
    display.awaitColour(red);

    SocketClient supervisor(display.player.commandPort);
    supervisor.say("0,PING");
    EXPECT_EQ(supervisor.hear(), "PONG");
    display.server->with([&](standin::ContentServer& server) {
        server.content.schedules[0].package.media = {standin::image(2, imageBytes(green), 1)};
    });
    supervisor.say("1,BASICSCHEDULE,SYNC,0");
    // The answer repeats the command with colons for its commas, so 1,BASICSCHEDULE,SYNC comes
    // back as 1:BASICSCHEDULE:SYNC.
    EXPECT_EQ(supervisor.hear(), "0,COMMAND_COMPLETE,1:BASICSCHEDULE:SYNC,0");
    display.awaitColour(green);

    display.await([&] {
        // The file may not be there yet, so an empty result only means another round.
        const auto status = readFile(display.player.folder.path("external/playerStatus.txt"));
        return status && status->endsWith("\nplaying");
    });
    supervisor.say("0,DISPLAY,RESTART,0");
    EXPECT_EQ(exitStatusOf(display.player), 0) << display.player.output().toStdString();
}

} // namespace
} // namespace signage
