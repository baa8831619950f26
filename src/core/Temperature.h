#pragma once

#include "platform/Numbers.h"

namespace signage {

/// To the nearest whole degree, halves upward.
inline double toWholeCelsius(double fahrenheit) {
    return roundHalfUp((fahrenheit - 32) * 100 / 180);
}

} // namespace signage
