#include "core/DateTimeFormatter.h"

#include "core/DateFields.h"
#include "platform/Numbers.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace signage::DateTimeFormatter {

namespace {

using Triple = std::array<int, 3>;

constexpr int anyLength = 0;
constexpr Triple timeLengths{2, 2, 2};

std::optional<Triple> readTriple(const QString& text, QChar separator, const Triple& lengths) {
    const QStringList parts = text.split(separator);
    if (parts.size() != 3)
        return std::nullopt;
    Triple numbers{};
    for (int index = 0; index < 3; ++index) {
        const double number = toNumber(parts[index]);
        const bool rightLength =
            lengths[index] == anyLength || parts[index].size() == lengths[index];
        if (!rightLength || std::isnan(number))
            return std::nullopt;
        numbers[index] = toInt32(number);
    }
    return numbers;
}

QString numericText(const char* pattern, Instant instant) {
    const LocalTime local = toLocal(instant);
    return QString::asprintf(pattern, local.year, local.month, local.day, local.hour, local.minute,
                             local.second);
}

} // namespace

QString getSQLDateTime(Instant instant) {
    return numericText("%d/%d/%d %d:%d:%d", instant);
}

QString convertDateToSQL(Instant instant) {
    return numericText("%d-%d-%d %d:%d:%d", instant);
}

QString getSQLiteDateTime(Instant instant) {
    return numericText("%d-%02d-%02d %02d:%02d:%02d", instant);
}

QString getLongDateText(Instant instant) {
    using namespace DateFields;
    const LocalTime local = toLocal(instant);
    return QString("%1 %2 %3 %4:%5:%6 GMT%7 %8")
        .arg(weekdayName(local).left(3), monthName(local).left(3), QString::number(local.day),
             padded(local.hour, 2), padded(local.minute, 2), padded(local.second, 2),
             zoneOffset(local), padded(local.year, 4));
}

std::optional<Instant> parseSQLDateTimeToDate(const QString& text) {
    const QStringList pieces = text.split(' ');
    if (pieces.size() != 2)
        return std::nullopt;
    const auto date = readTriple(pieces[0], '-', {4, 2, anyLength});
    const auto time = readTriple(pieces[1], ':', timeLengths);
    if (!date || !time)
        return std::nullopt;
    const auto [year, month, day] = *date;
    const auto [hour, minute, second] = *time;
    return fromLocal({year, month, day, hour, minute, second});
}

std::optional<Instant> parseLocalDateToDateTime(const QString& text) {
    const auto date = readTriple(text, '-', {anyLength, 2, anyLength});
    if (!date)
        return std::nullopt;
    const auto [year, month, day] = *date;
    return fromLocal({year, month, day});
}

int parseSQLTimetoInt(const QString& text) {
    const QStringList parts = text.split(':');
    if (parts.size() != 3)
        return 0;
    double seconds = 0;
    for (const QString& part : parts)
        seconds = seconds * 60 + toInt32(toNumber(part));
    return toInt32(seconds);
}

std::optional<Instant> getComparibleTimeFromTimeString(Instant day, const QString& time) {
    const auto fields = readTriple(time, ':', timeLengths);
    if (!fields)
        return std::nullopt;
    const auto [hour, minute, second] = *fields;
    const LocalTime date = toLocal(day);
    return fromLocal({date.year, date.month, date.day, hour, minute, second, date.millisecond});
}

} // namespace signage::DateTimeFormatter
