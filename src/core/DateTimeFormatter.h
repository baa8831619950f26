#pragma once

#include "platform/Time.h"

#include <QString>

#include <optional>

/// The date texts that the player exchanges and stores, all in local time. The parsers give none
/// for a text of the wrong shape or with a field that is no number; fields past their range carry
/// over, so 31 April is 1 May.
namespace signage::DateTimeFormatter {

/// The server form: 2017/3/5 9:5:7.
QString getSQLDateTime(Instant instant);

/// The server form with hyphens: 2017-3-5 9:5:7.
QString convertDateToSQL(Instant instant);

/// The local database form: 2017-03-05 09:05:07.
QString getSQLiteDateTime(Instant instant);

/// The long form: Sun Mar 5 09:05:07 GMT-0500 2017.
QString getLongDateText(Instant instant);

/// Reads 2017-03-05 09:05:07. Only the day may have another number of digits.
std::optional<Instant> parseSQLDateTimeToDate(const QString& text);

/// Reads 2017-03-05 as its midnight.
std::optional<Instant> parseLocalDateToDateTime(const QString& text);

/// Reads 8:30:15 as seconds since midnight. Another shape gives 0, and so does each bad field.
int parseSQLTimetoInt(const QString& text);

/// The time 08:30:15 on the calendar date of `day`, whose milliseconds are kept.
std::optional<Instant> getComparibleTimeFromTimeString(Instant day, const QString& time);

} // namespace signage::DateTimeFormatter
