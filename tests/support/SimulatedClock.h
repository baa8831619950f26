#pragma once

#include "platform/Clock.h"

namespace signage {

/// A clock that moves only when told to. It starts on Monday 3 June 2024 at 10:00 local time.
class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(Diagnostics& diagnostics) : Clock(diagnostics) {}

    Instant now() const override { return wallAtZero + monotonic; }
    Millis elapsed() const override { return monotonic; }

    /// Moves both clocks, running every timer at its moment. Ends early once halted.
    void advance(Millis duration) {
        advanceUntil([] { return false; }, duration);
    }

    /// As `advance`, but ends as soon as `done` holds, and tells whether it does.
    template <typename Condition>
    bool advanceUntil(Condition done, Millis limit) {
        const Millis end = monotonic + limit;
        while (!done()) {
            if (halted)
                return false;
            const Millis next = nextDeadline().value_or(Millis::max());
            if (next > end) {
                monotonic = end;
                return done();
            }
            monotonic = std::max(monotonic, next);
            fireNext();
        }
        return true;
    }

    /// Moves both clocks without running a timer, as a blocked event loop does.
    void block(Millis duration) { monotonic += duration; }

    /// Moves the wall clock alone.
    void setWallClock(Instant instant) { wallAtZero = instant - monotonic; }

    /// No timer runs while this is set.
    bool halted = false;

private:
    Instant wallAtZero = fromLocal({2024, 6, 3, 10});
    Millis monotonic{0};
};

} // namespace signage
