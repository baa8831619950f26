/*
 * Compares each tick's time with the one before, so that a minute's event is reported on the tick
 * that enters it.
 */
#include "playback/ClockWatch.h"

#include <utility>

namespace signage {

ClockWatch::Event ClockWatch::observe(Instant now) {
    using std::chrono::floor;
    using std::chrono::minutes;

    // The first call compares the time with itself and so reports None.
    const Instant previous = std::exchange(lastTimestamp, now).value_or(now);
    if (now < previous - 5min)
        return Event::SetBack;
    if (floor<minutes>(now) == floor<minutes>(previous))
        return Event::None;

    const LocalTime local = toLocal(now);
    if (local.hour == 2 && local.minute == communicationMinute)
        return Event::NightlyExit;
    return local.hour == 0 && local.minute == 0 ? Event::Midnight : Event::None;
}

} // namespace signage
