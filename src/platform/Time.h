#pragma once

#include <chrono>
#include <cstdint>

namespace signage {

using namespace std::chrono_literals;

using Millis = std::chrono::milliseconds;

/// A moment on the wall clock.
using Instant = std::chrono::sys_time<Millis>;

/// A date and time of day in the device's time zone. Months and days count from 1.
struct LocalTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    /// Sunday is 0. Filled by `toLocal`, not read by `fromLocal`.
    int weekday = 0;
    /// Positive east of Greenwich. Filled by `toLocal`, not read by `fromLocal`.
    int utcOffsetMinutes = 0;

    int secondOfDay() const { return (hour * 60 + minute) * 60 + second; }
};

LocalTime toLocal(Instant instant);

/// Fields past their range carry over. A time that occurs twice is its first occurrence; one that
/// the clocks skip lands as far past the change as it lay inside the gap.
Instant fromLocal(const LocalTime& time);

/// The moment at which the fields would be read in UTC, with the same carry-over.
Instant fromUtc(const LocalTime& time);

/// The start of the local calendar day that lies `days` after the day of `instant`.
Instant startOfDay(Instant instant, int days = 0);

/// The start of the local clock hour, which in a repeated hour is the occurrence of `instant`.
Instant startOfHour(Instant instant);

constexpr std::int64_t toEpochMillis(Instant instant) {
    return instant.time_since_epoch().count();
}

constexpr Instant fromEpochMillis(std::int64_t millis) {
    return Instant(Millis(millis));
}

/// A duration from an untrusted count of milliseconds: NaN is 0, and the size is held to about
/// three centuries so that sums with instants cannot overflow.
Millis toMillis(double milliseconds);

} // namespace signage
