#include "commands/CommandService.h"

#include "content/Database.h"
#include "core/MediaUtil.h"
#include "core/Properties.h"
#include "platform/Random.h"
#include "playback/DisplayHandler.h"
#include "schedule/PieWarehouse.h"
#include "services/BrightnessHandler.h"
#include "services/DisplayInfoHandler.h"
#include "services/IPAWSHandler.h"
#include "services/reporting/ReportingDatabaseORM.h"
#include "sync/LoadingServices.h"
#include "sync/MediaVerificationService.h"

namespace signage {

CommandService::CommandService(const Platform& platform, QString displaySerialID,
                               const CommandOwners& owners)
    : CommandOwners(owners), diagnostics(platform.diagnostics),
      displaySerialID(std::move(displaySerialID)),
      commands(platform.clock, playerProperties, database.logDatabase),
      poll(platform, playerProperties, database.logDatabase,
           [this](const Command& command) { addCommand(command); }),
      runTimer(platform.clock, 1s, [this] { runCommand(); }),
      verifyTimer(
          platform.clock, platform.random.between(4, 20) * 1min, [this] { verifySchedule(); },
          Timer::Mode::Once),
      scheduleVerfiyService(platform,
                            {.queueSync =
                                 [this] {
                                     addCommand({"BASICSCHEDULE", "SYNC"});
                                 },
                             .restartVerifyTimer = [this] { verifyTimer.restart(); }},
                            database, playerProperties, mediaVerificationService) {
    verifyTimer.start();
}

void CommandService::startService() {
    poll.start();
    runTimer.start();
}

void CommandService::runCommand() {
    if (std::exchange(playerProperties.verifyImmediately, false)) {
        verifyTimer.stop();
        verifySchedule();
    }
    if (const std::optional<Command> command = commands.takeNext())
        dispatch(*command);
}

void CommandService::dispatch(const Command& command) {
    const auto refreshAlerts = [&] { ipawsHandler.getIPAWS(); };
    const auto formatAsRequested = [&] { format(command.request); };

    const struct {
        const char* category;
        /// Null matches every request.
        const char* request;
        std::function<void()> run;
    } table[] = {
        {"CONDITIONS", "UPDATE", [&] { database.updateConditionData(); }},
        {"REREGISTER", nullptr,
         [&] {
             // The shell installs the hook; until then there is nobody to enrol with.
             if (playerProperties.reRegisterPlayer)
                 playerProperties.reRegisterPlayer(command.request);
         }},
        {"DISPLAY", "UPDATEINFO", [&] { displayInfoHandler.getDisplayInfo(); }},
        {"DISPLAY", "UPDATEINFORESTART",
         [&] {
             playerProperties.flagRestartOnUpdate = true;
             displayInfoHandler.getDisplayInfo();
         }},
        {"DISPLAY", "SCHEDULERESTART", [&] { commands.scheduleRestart(command.referenceID); }},
        {"DISPLAY", "RESTART", [&] { database.restartPlayer(); }},
        {"DISPLAY", "SOFTFORMAT", formatAsRequested},
        {"DISPLAY", "HARDFORMAT", formatAsRequested},
        {"BRIGHTNESS", "UPDATE", [&] { brightnessHandler.updateBrightnessSchedule(); }},
        {"BRIGHTNESS", "SETTO",
         [&] { brightnessHandler.setBrightnessTo(toInt32(command.referenceID.value_or(0))); }},
        {"REPORTING", "NUDGE", [&] { reportingHandler.exportReports(); }},
        {"BASICSCHEDULE", "NEW", [&] { loadingServices.LoadAllData(); }},
        {"BASICSCHEDULE", "SYNC",
         [&] {
             if (playerProperties.playerOnline)
                 loadingServices.LoadAllData();
         }},
        {"BASICSCHEDULE", "VERIFY", [&] { verifySchedule(); }},
        {"MEDIA", "VERIFY", [&] { mediaVerificationService.verifyMedia(); }},
        {"IPAWS", "NEW", refreshAlerts},
        {"IPAWS", "SYNC", refreshAlerts},
        {"IPAWS", "RESET", [&] { ipawsHandler.clearAll(); }},
        {"PIES", "UPDATE",
         [&] {
             if (database.pieWarehouse)
                 database.pieWarehouse->updatePies();
         }},
    };

    for (const auto& row : table) {
        if (command.category == row.category && (!row.request || command.request == row.request))
            return row.run();
    }
}

void CommandService::verifySchedule() {
    scheduleVerfiyService.verifySchedule(displaySerialID);
}

void CommandService::format(const QString& kind) {
    displayHandler.stopCurrentlyPlayingMediaFile();
    // Whatever fails, the display loop must run again and the content must come back.
    diagnostics.attempt("The format failed", [&] {
        clearAllMedia();
        database.Format(kind);
    });
    addCommand({"BASICSCHEDULE", "SYNC"});
    // So must the display info: without it, a start with no server would play nothing.
    if (kind == "HARDFORMAT")
        playerProperties.displayUpdateInfoFlag = true;
    displayHandler.restartPlayingMediaFile();
}

void CommandService::clearAllMedia() {
    for (const FileEntry& file : MediaUtil::getListOfLocalMediaFiles(playerProperties.storage)) {
        MediaUtil::eraseFile(file, [&](const QString& reason) {
            database.logDatabase.writeLog(
                1153, "CommandService: clearAllMedia() received error trying to delete: " +
                          file.locator + ". Reason: " + reason);
        });
    }
}

} // namespace signage
