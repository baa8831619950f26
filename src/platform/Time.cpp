#include "platform/Time.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace signage {

using std::chrono::floor;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

namespace {

std::tm brokenDown(Instant instant) {
    const std::time_t time = floor<seconds>(instant).time_since_epoch().count();
    std::tm parts{};
    localtime_r(&time, &parts);
    return parts;
}

seconds offsetAt(Instant instant) {
    return seconds(brokenDown(instant).tm_gmtoff);
}

} // namespace

LocalTime toLocal(Instant instant) {
    const std::tm parts = brokenDown(instant);
    return {.year = parts.tm_year + 1900,
            .month = parts.tm_mon + 1,
            .day = parts.tm_mday,
            .hour = parts.tm_hour,
            .minute = parts.tm_min,
            .second = parts.tm_sec,
            .millisecond = static_cast<int>((instant - floor<seconds>(instant)).count()),
            .weekday = parts.tm_wday,
            .utcOffsetMinutes = static_cast<int>(parts.tm_gmtoff / 60)};
}

Instant fromUtc(const LocalTime& time) {
    std::tm month{};
    month.tm_year = std::clamp(time.year, -1'000'000, 1'000'000) - 1900;
    month.tm_mon = std::clamp(time.month, -1'000'000, 1'000'000) - 1;
    month.tm_mday = 1;
    return Instant(seconds(timegm(&month))) + hours(24) * (std::int64_t{time.day} - 1) +
           hours(time.hour) + minutes(time.minute) + seconds(time.second) +
           Millis(time.millisecond);
}

Instant fromLocal(const LocalTime& time) {
    // mktime settles a repeated hour by its previous call, which would make file names that carry
    // a time differ from run to run.
    const Instant wall = fromUtc(time);
    const seconds before = offsetAt(wall - 24h);
    const seconds after = offsetAt(wall + 24h);
    if (offsetAt(wall - before) == before || offsetAt(wall - after) != after)
        return wall - before;
    return wall - after;
}

Instant startOfDay(Instant instant, int days) {
    const LocalTime local = toLocal(instant);
    return fromLocal({local.year, local.month, local.day + days});
}

Instant startOfHour(Instant instant) {
    const LocalTime local = toLocal(instant);
    return instant - minutes(local.minute) - seconds(local.second) - Millis(local.millisecond);
}

Millis toMillis(double milliseconds) {
    constexpr double limit = 1e13;
    return Millis(std::isnan(milliseconds) ? 0
                                           : std::llround(std::clamp(milliseconds, -limit, limit)));
}

} // namespace signage
