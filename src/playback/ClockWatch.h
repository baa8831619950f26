#pragma once

#include "platform/Time.h"

#include <optional>

namespace signage {

/// Follows the wall clock from tick to tick for the moments on which the display loop acts.
class ClockWatch {
public:
    enum class Event {
        None,
        /// The clock has been set back by more than five minutes.
        SetBack,
        /// The minute of the nightly exit has begun. A run that starts within it stays.
        NightlyExit,
        Midnight
    };

    /// The nightly exit is at this minute past two.
    explicit ClockWatch(int communicationMinute) : communicationMinute(communicationMinute) {}

    Event observe(Instant now);

private:
    int communicationMinute;
    std::optional<Instant> lastTimestamp;
};

} // namespace signage
