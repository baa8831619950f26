#pragma once

#include "support/SimulatedPlayer.h"

namespace signage {

/// Lets a simulated player's time pass, and notes what is on its screen meanwhile. It tells images,
/// videos and public alerts apart, but does not notice doodles.
class Bystander {
public:
    struct Play {
        int mediaID = 0;
        Instant start;
        /// Another play followed in the same process, so this one must be on record.
        bool finished = false;
    };

    struct Gap {
        Millis length{0};
        Instant end;
    };

    explicit Bystander(SimulatedPlayer& display) : display(display) {}

    /// As `run` and `runUntil` of the player.
    void watch(Millis duration);
    [[nodiscard]] bool watchUntil(const std::function<bool()>& done, Millis limit);

    /// A line for each media and clock hour before `end` in which the server's ledger lacks a
    /// finished play, or holds one that was never on screen.
    QStringList billingErrors(Instant end) const;

    /// Tells whether the screen has no excuse to be empty at present.
    std::function<bool()> playable = [] { return true; };

    std::vector<Play> plays;

    /// The longest time that nothing played although something was playable.
    Gap longestGap;

private:
    void look();
    bool showing();

    SimulatedPlayer& display;
    std::optional<Instant> processStart;
    /// The stamps of the latest picture and the latest alert; both none in a new process.
    std::pair<std::optional<Instant>, std::optional<Instant>> stamps;
    /// These two are on the monotonic clock.
    Millis playOverdue{0};
    Millis gapStart = display.clock.elapsed();
};

} // namespace signage
