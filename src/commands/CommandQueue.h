#pragma once

#include "commands/Command.h"
#include "platform/Time.h"

#include <deque>

namespace signage {

class Clock;
class LogDatabase;
class Properties;

/// The commands that wait their turn, and those that the player gives itself: for the request flags
/// of the shared state, for a delayed restart and for the hourly verification.
class CommandQueue {
public:
    CommandQueue(const Clock& clock, Properties& properties, LogDatabase& log)
        : clock(clock), playerProperties(properties), log(log) {}

    void add(Command command) { commands.push_back(std::move(command)); }

    /// Has a restart queued after that many seconds, or after 30 when there is no number. Only the
    /// first call counts.
    void scheduleRestart(std::optional<double> seconds);

    /// Queues what has fallen due, then takes the oldest command off and logs it.
    std::optional<Command> takeNext();

private:
    void queueDueWork();

    const Clock& clock;
    Properties& playerProperties;
    LogDatabase& log;
    std::deque<Command> commands;
    std::optional<Instant> restartTime;
    /// The hourly verification may still be queued in this communication minute.
    bool nightlysync = true;
};

} // namespace signage
