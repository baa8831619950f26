#include "commands/CommandPoll.h"

#include "core/Properties.h"
#include "store/LogDatabase.h"

namespace signage {

namespace {

constexpr double defaultDelayMillis = 2000;

struct BackOff {
    Millis quietForAtMost;
    int factor;
};

constexpr BackOff backOffs[] = {{5min, 1}, {30min, 3}, {60min, 6}, {24h, 9}, {Millis::max(), 15}};

Command readCommand(const XmlElement& element) {
    const XmlElement reference = element["referenceID"];
    return {element["category"].text().value_or(QString()),
            element["request"].text().value_or(QString()),
            reference.present() ? std::optional(reference.toReal()) : std::nullopt};
}

} // namespace

CommandPoll::CommandPoll(const Platform& platform, Properties& properties, LogDatabase& log,
                         CommandHandler onCommand)
    : clock(platform.clock), playerProperties(properties), log(log),
      onCommand(std::move(onCommand)),
      getCommandsService(platform.http, SendRule::RefuseSecond, 30s) {}

void CommandPoll::checkCommands() {
    Properties& state = playerProperties;
    if (getCommandsService.pending() || !state.playerOnline || state.displaySerialID->isEmpty())
        return;
    state.commandsStatus = true;
    lastSent = clock.now();
    getCommandsService.send(
        state.serviceLocationFor(Endpoint::GET_COMMANDS_SERVICE),
        {{"displaySerialID", state.displaySerialID},
         {"displayID", numberText(state.displayID)},
         {"mediaID", QString::number(state.currentMediaIDPlaying)},
         {"packageID", QString::number(state.currentMediaPackagePlaying)},
         {"scheduleID", QString::number(state.currentSchedulePlaying)},
         {"mediaPlayLength", numberText(state.currentMediaPlayLength)}},
        [this](const XmlElement& reply) { commandsResult(reply); },
        [this](const HttpFault& fault) { errorResult(fault); });
}

void CommandPoll::commandsResult(const XmlElement& reply) {
    playerProperties.commandsStatus = false;
    updateTimer.restart(delay());

    if (const XmlElement commands = reply["commands"]; commands.present()) {
        lastCommandReceived = clock.now();
        log.writeLog(1023, "Command Received");
        // An empty command element is no command, as any empty element of a reply is absent.
        std::vector<XmlElement> records = commands.all("command");
        std::erase_if(records, [](const XmlElement& record) { return !record.present(); });
        if (records.empty())
            log.writeLog(1024, "Error Receiving Commands.  Corruption Possible");
        for (const XmlElement& element : records)
            onCommand(readCommand(element));
    }
    commandsThrottleMultiplier = backOffFactor();
}

void CommandPoll::errorResult(const HttpFault& fault) {
    if (fault.hasTransportCause() && !playerProperties.forceSecureConnection)
        playerProperties.availableConnection = SecureStatus::UNSECURE;
    playerProperties.commandsStatus = false;
}

Millis CommandPoll::delay() const {
    const double configured = playerProperties.commandsDelay;
    return toMillis((configured > 0 ? configured : defaultDelayMillis) *
                    commandsThrottleMultiplier);
}

double CommandPoll::backOffFactor() const {
    const double throttle = playerProperties.throttleMultiplier;
    if (throttle <= 0)
        return 1;
    const Millis quiet = clock.now() - lastCommandReceived;
    return throttle *
           std::ranges::lower_bound(backOffs, quiet, {}, &BackOff::quietForAtMost)->factor;
}

} // namespace signage
