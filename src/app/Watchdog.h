#pragma once

#include "platform/Platform.h"

namespace signage {

class Properties;

/// Once a minute, tells the supervisor outside how the player is through two files, and ends a
/// player that has frozen. It judges only while it can write the status file.
class Watchdog {
public:
    /// The two times are none until their service exists.
    struct Subject {
        std::function<std::optional<Instant>()> lastCheckInSent;
        std::function<std::optional<Instant>()> lastPollSent;
        std::function<void()> restartPlayer;
    };

    /// The first tick comes after ten seconds.
    Watchdog(const Platform& platform, Properties& properties, Subject subject);

private:
    void updateWatchDogFile();
    int countStalePolls(Instant now) const;
    const char* findFreeze(Instant now, int stalePolls) const;
    void updateMonitoringFile();

    Clock& clock;
    Diagnostics& diagnostics;
    Properties& playerProperties;
    Subject subject;
    /// Consecutive ticks that found the command poll stale.
    int commandsProblem = 0;
    Timer watchDogTimer{clock, 10s, [this] { updateWatchDogFile(); }};
};

} // namespace signage
