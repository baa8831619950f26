#pragma once

#include "platform/Time.h"

#include <QString>

namespace signage {

/// Writes a time in the pattern dialect of live doodle texts: runs of Y, M, D (year, month, day),
/// E (weekday), A (AM or PM), J, H, K, L (the hour as 0-23, 1-24, 0-11, 1-12), N and S (minute,
/// second). Every other character is copied.
QString formatDoodleDate(const QString& pattern, const LocalTime& time);

/// The pattern with its letters in a wide form. A live text is centred by this sample, so that it
/// stands still while its value changes.
QString wideSampleOf(QString pattern);

} // namespace signage
