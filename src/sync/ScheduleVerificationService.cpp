#include "sync/ScheduleVerificationService.h"

#include "content/Database.h"
#include "core/Properties.h"
#include "sync/MediaVerificationService.h"
#include "sync/ScheduleComparison.h"

namespace signage {

namespace {

constexpr Millis requestTimeout = 45s;
constexpr int sendBudget = 6;
constexpr Millis budgetRefillGap = 10min;

/// The schedule list of the player's mode, or `otherwise` for a mode that has none.
Endpoint chooseEndpoint(const Properties& properties, std::optional<Endpoint> otherwise) {
    const QString& mode = properties.playerMode;
    if (mode == "demo")
        return Endpoint::GET_DEMO_SCHEDULE;
    if (mode == "testing")
        return Endpoint::GET_TESTING_SCHEDULE;
    if (otherwise && mode != "actual" && mode != "shipped" && mode != "finalized")
        return *otherwise;
    return properties.scheduleType == "kav" ? Endpoint::GET_KAV_BASIC_SCHEDULE
                                            : Endpoint::GET_BASIC_SCHEDULE;
}

} // namespace

ScheduleVerificationService::ScheduleVerificationService(
    const Platform& platform, VerificationCommands commandsService, Database& database,
    Properties& properties, MediaVerificationService& mediaVerificationService)
    : clock(platform.clock), commandsService(std::move(commandsService)), mainDatabase(database),
      playerProperties(properties), mediaVerificationService(mediaVerificationService),
      getAdvertisementsService(platform.http, SendRule::NewestWins, requestTimeout),
      doubleCheckService(platform.http, SendRule::NewestWins, requestTimeout),
      enhancedVerificationService(platform.http, properties),
      scheduleEndpoint(chooseEndpoint(properties, std::nullopt)), lastVerify(clock.elapsed()),
      triesLeft(sendBudget) {}

void ScheduleVerificationService::verifySchedule(const QString& displaySerialID) {
    if (clock.elapsed() - lastVerify > budgetRefillGap)
        triesLeft = sendBudget;
    if (--triesLeft < 0) {
        mainDatabase.logDatabase.writeLog(1074,
                                          "Too Many Verify Requests.  Something Must Be Wrong "
                                          "With A Media File.  Waiting For a While");
        return;
    }
    lastVerify = clock.elapsed();
    currentSchedule = mainDatabase.getCurrentSchedule();
    scheduleEndpoint = chooseEndpoint(playerProperties, scheduleEndpoint);
    getAdvertisementsService.send(
        playerProperties.serviceLocationFor(scheduleEndpoint),
        {{"referenceID", "-1"}, {"displayID", displaySerialID}},
        [this](const XmlElement& reply) { onScheduleList(reply); },
        [this](const HttpFault&) { onScheduleListFault(); });
}

void ScheduleVerificationService::onScheduleList(const XmlElement& reply) {
    LogDatabase& log = mainDatabase.logDatabase;
    std::vector<XmlElement> remote = reply.all("schedule.advertisement");
    std::erase_if(remote, [](const XmlElement& entry) { return !entry.present(); });
    if (remote.size() == 1 && !remote.front().hasChildren()) {
        log.writeLog(1070, "Error Verifying Advertisements Possible Corruption");
        remote.clear();
    }
    if (remote.empty()) {
        doubleCheck();
        return;
    }

    const QStringList reasons = compareSchedules(remote, currentSchedule, log);
    if (reasons.isEmpty()) {
        runMasterVerification();
        return;
    }
    log.writeLog(1075, "Schedule Verification: Schedule Fault.SYNC.Reason: " + reasons.join(" | "));
    commandsService.queueSync();
}

void ScheduleVerificationService::onScheduleListFault() {
    LogDatabase& log = mainDatabase.logDatabase;
    log.writeLog(1071, "Error Verifying Advertisements - Could Not Connect To Server");
    if (--triesLeft >= 0) {
        commandsService.restartVerifyTimer();
        return;
    }
    log.writeLog(1074, "Maximum Verification Requests Reached!  There May Be Something Wrong With "
                       "This Schedule");
}

void ScheduleVerificationService::runMasterVerification() {
    enhancedVerificationService.runService([this](ProcessCompletedEvent outcome) {
        if (outcome == ProcessCompletedEvent::PROCESS_COMPLETE) {
            mediaVerificationService.verifyMedia();
            return;
        }
        mainDatabase.logDatabase.writeLog(
            1075, "Schedule Verification: Schedule Fault - Enhanced Verification Failed");
    });
}

void ScheduleVerificationService::doubleCheck() {
    doubleCheckService.send(
        playerProperties.serviceLocationFor(Endpoint::DOUBLE_CHECK_SERVICE),
        {{"displayID", playerProperties.displaySerialID},
         {"playerMode", playerProperties.playerMode}},
        [this](const XmlElement& reply) { onActiveCount(reply["count"]); },
        [this](const HttpFault&) {
            logAndVerifyAgain(
                1103,
                "Double Check Service: Failed To Connect To Server.  Attempting Verify Again");
        });
}

void ScheduleVerificationService::onActiveCount(const XmlElement& count) {
    const std::optional<QString> text = count.text();
    if (!text) {
        logAndVerifyAgain(1102,
                          "Double Check Service: No Count Was Received.  Attempting Verify Again");
    } else if (toNumber(*text) == 0) {
        mainDatabase.resetPlayer();
        playerProperties.markVerified();
    } else {
        mainDatabase.logDatabase.writeLog(
            1101,
            "Double Check Service: Discrepency between verify and double check service. Found: " +
                *text);
    }
}

void ScheduleVerificationService::logAndVerifyAgain(int code, const QString& message) {
    mainDatabase.logDatabase.writeLog(code, message);
    verifySchedule(playerProperties.displaySerialID);
}

} // namespace signage
