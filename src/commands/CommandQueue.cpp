#include "commands/CommandQueue.h"

#include "core/Properties.h"
#include "store/LogDatabase.h"

#include <cmath>

namespace signage {

namespace {

struct RequestFlag {
    bool Properties::*flag;
    const char* category;
    const char* request;
};

constexpr RequestFlag requestFlags[] = {
    {&Properties::scheduleRestart, "DISPLAY", "RESTART"},
    {&Properties::syncSchedule, "BASICSCHEDULE", "SYNC"},
    {&Properties::displayUpdateInfoFlag, "DISPLAY", "UPDATEINFO"},
    {&Properties::updatePies, "PIES", "UPDATE"},
};

QString describe(const Command& command) {
    // The request of a re-registration is the enrolment key.
    const QString request = command.category == "REREGISTER" ? "***" : command.request;
    const QString reference = command.referenceID ? numberText(*command.referenceID) : "";
    return QString("[%1] [%2] [%3]").arg(command.category, request, reference);
}

} // namespace

void CommandQueue::scheduleRestart(std::optional<double> seconds) {
    if (!restartTime)
        restartTime =
            clock.now() + (seconds && !std::isnan(*seconds) ? toMillis(*seconds * 1000) : 30s);
}

std::optional<Command> CommandQueue::takeNext() {
    queueDueWork();
    if (commands.empty())
        return std::nullopt;
    Command command = std::move(commands.front());
    commands.pop_front();
    log.writeLog(1025, "Processing Command " + describe(command));
    return command;
}

void CommandQueue::queueDueWork() {
    const Instant now = clock.now();
    if (restartTime && now >= *restartTime)
        add({"DISPLAY", "RESTART"});

    for (const auto& [flag, category, request] : requestFlags) {
        if (std::exchange(playerProperties.*flag, false))
            add({category, request});
    }

    if (toLocal(now).minute != playerProperties.communicationMinute)
        nightlysync = true;
    else if (std::exchange(nightlysync, false) && playerProperties.verifySchedule)
        add({"BASICSCHEDULE", "VERIFY"});
}

} // namespace signage
