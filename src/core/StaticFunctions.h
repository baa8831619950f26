#pragma once

namespace signage::StaticFunctions {

/// The code that schedule rows carry for a weekday, Sunday being 0.
constexpr const char* getDateName(int weekday) {
    constexpr const char* codes[] = {"SUN", "MON", "TUE", "WED", "THU", "FRI", "SAT"};
    return weekday >= 0 && weekday < 7 ? codes[weekday] : "UNKNOWN";
}

} // namespace signage::StaticFunctions
