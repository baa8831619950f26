#pragma once

#include <QString>

#include <cstdint>
#include <limits>

namespace signage {

inline constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

/// Reads a decimal or 0x-prefixed number, ignoring white space around it. A blank text is 0 and
/// anything else that is no finite number is NaN.
double toNumber(QStringView text);

/// Cuts toward zero and wraps to 32 bits; NaN and the infinities are 0.
std::int32_t toInt32(double value);

/// The nearest whole number, halves upward.
double roundHalfUp(double value);

/// The shortest decimal text that reads back as the same value: "15", "7.5", "NaN", never "-0".
QString numberText(double value);

} // namespace signage
