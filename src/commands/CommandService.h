#pragma once

#include "commands/CommandPoll.h"
#include "commands/CommandQueue.h"
#include "sync/ScheduleVerificationService.h"

namespace signage {

class BrightnessHandler;
class DisplayHandler;
class DisplayInfoHandler;
class IPAWSHandler;
class LoadingServices;
class ReportingDatabaseORM;

/// The components that carry commands out. They must outlive the command service.
struct CommandOwners {
    Database& database;
    Properties& playerProperties;
    LoadingServices& loadingServices;
    DisplayInfoHandler& displayInfoHandler;
    BrightnessHandler& brightnessHandler;
    ReportingDatabaseORM& reportingHandler;
    IPAWSHandler& ipawsHandler;
    MediaVerificationService& mediaVerificationService;
    DisplayHandler& displayHandler;
};

/// Takes commands from the server, from the local socket and from the request flags, and hands one
/// a second to its owner. It also verifies the schedule once, 4 to 20 minutes after it is built.
class CommandService : private CommandOwners {
public:
    CommandService(const Platform& platform, QString displaySerialID, const CommandOwners& owners);

    /// Starts the poll and the runner.
    void startService();

    void addCommand(const Command& command) { commands.add(command); }

    /// When the latest poll was sent.
    Instant lastResponded() const { return poll.lastResponded(); }

private:
    void runCommand();
    void dispatch(const Command& command);
    void verifySchedule();
    void format(const QString& kind);
    void clearAllMedia();

    Diagnostics& diagnostics;
    const QString displaySerialID;
    CommandQueue commands;
    CommandPoll poll;
    Timer runTimer;
    Timer verifyTimer;
    ScheduleVerificationService scheduleVerfiyService;
};

} // namespace signage
