#pragma once

#include "platform/Time.h"

#include <QString>

#include <functional>

/// The pieces from which date texts are put together, in US English.
namespace signage::DateFields {

/// With leading zeros up to `digits`.
QString padded(int number, int digits);

QString monthName(const LocalTime& time);
QString weekdayName(const LocalTime& time);

/// The offset from UTC in hours and minutes: -0500.
QString zoneOffset(const LocalTime& time);

/// Replaces each run of one character in a pattern, from left to right, by what `expand` gives.
QString expandRuns(const QString& pattern,
                   const std::function<QString(QChar letter, int count)>& expand);

} // namespace signage::DateFields
