#pragma once

#include "platform/Time.h"

#include <QString>

namespace signage {

/// Writes a time in US English by the common locale pattern letters, as in "MM-dd-yyyy" and
/// "hh:mm a". Text in single quotes, and every character that names no field, is copied; two
/// quotes give one.
QString formatLocalePattern(const QString& pattern, const LocalTime& time);

} // namespace signage
