#pragma once

#include "platform/Time.h"

namespace signage {

/// The period of one upload: all the time during which the local clock shows one date and hour.
/// The server knows a period by no more than that and keeps only its latest upload, so the hour
/// that repeats when clocks go back is a single, longer period.
struct ClockHour {
    Instant start;
    /// The first moment of the next period.
    Instant end;

    static ClockHour containing(Instant instant);
};

} // namespace signage
