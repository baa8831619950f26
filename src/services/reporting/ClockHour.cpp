#include "services/reporting/ClockHour.h"

namespace signage {

namespace {

ClockHour shownAt(Instant instant) {
    const LocalTime local = toLocal(instant);
    return {fromLocal({local.year, local.month, local.day, local.hour}),
            fromLocal({local.year, local.month, local.day, local.hour + 1})};
}

} // namespace

ClockHour ClockHour::containing(Instant instant) {
    // Where clocks change by two hours, or off the full hour, an hour is shown in two separate
    // stretches or from its middle. Such a remnant joins its neighbour, so that periods stay whole.
    ClockHour hour = shownAt(instant);
    if (instant < hour.start)
        hour = shownAt(instant - 1h);
    while (instant >= hour.end)
        hour = shownAt(hour.end);
    return hour;
}

} // namespace signage
