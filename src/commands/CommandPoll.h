#pragma once

#include "commands/Command.h"
#include "platform/FormRequest.h"
#include "platform/Platform.h"

namespace signage {

class LogDatabase;
class Properties;

/// Asks the server for commands while the player is online, and less often the longer none comes.
class CommandPoll {
public:
    CommandPoll(const Platform& platform, Properties& properties, LogDatabase& log,
                CommandHandler onCommand);

    void start() { updateTimer.start(); }

    /// When the latest poll was sent.
    Instant lastResponded() const { return lastSent; }

private:
    void checkCommands();
    void commandsResult(const XmlElement& reply);
    void errorResult(const HttpFault& fault);
    Millis delay() const;
    double backOffFactor() const;

    Clock& clock;
    Properties& playerProperties;
    LogDatabase& log;
    CommandHandler onCommand;
    FormRequest getCommandsService;
    double commandsThrottleMultiplier = 1;
    Instant lastCommandReceived = clock.now();
    Instant lastSent = clock.now();
    Timer updateTimer{clock, delay(), [this] { checkCommands(); }};
};

} // namespace signage
