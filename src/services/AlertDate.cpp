#include "services/AlertDate.h"

#include <QDate>
#include <QRegularExpression>

namespace signage {

namespace {

QRegularExpressionMatch matchKnownForm(const QString& text) {
    static const QString time =
        R"((?<hour>\d\d?):(?<minute>\d\d?)(?::(?<second>\d\d?)(?:[.,](?<fraction>\d+))?)?)";
    static const QString offset = R"((?<sign>[+-])(?<zoneHours>\d\d)(?::?(?<zoneMinutes>\d\d))?)";
    static const QRegularExpression numericForm(
        R"(^(?<year>\d{4})[-/](?<month>\d\d?)[-/](?<day>\d\d?)(?:[T ])" + time + "(?<zone>Z|" +
        offset + ")?)?$");
    static const QRegularExpression longForm(
        R"(^[A-Z][a-z]{2} (?<monthName>[A-Z][a-z]{2}) (?<day>\d\d?) )" + time + " (?<zone>GMT" +
        offset + R"() (?<year>\d{4})$)");
    const QRegularExpressionMatch numeric = numericForm.match(text);
    return numeric.hasMatch() ? numeric : longForm.match(text);
}

/// 0 for a name that is no month's.
int monthNamed(const QString& name) {
    return QDate::fromString(name, u"MMM").month();
}

} // namespace

std::optional<Instant> parseAlertDate(const QString& text) {
    const QRegularExpressionMatch match = matchKnownForm(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&](const char* name) { return match.captured(name).toInt(); };
    const QString monthName = match.captured("monthName");
    const LocalTime time{.year = number("year"),
                         .month = monthName.isEmpty() ? number("month") : monthNamed(monthName),
                         .day = number("day"),
                         .hour = number("hour"),
                         .minute = number("minute"),
                         .second = number("second"),
                         .millisecond = (match.captured("fraction") + "000").left(3).toInt()};
    // ISO 8601 writes the end of a day as 24:00:00.
    if (!QDate::isValid(time.year, time.month, time.day) || time.minute > 59 || time.second > 59 ||
        time.secondOfDay() > 24 * 3600)
        return std::nullopt;
    if (match.captured("zone").isEmpty())
        return fromLocal(time);
    const std::chrono::minutes offset(number("zoneHours") * 60 + number("zoneMinutes"));
    return fromUtc(time) - (match.captured("sign") == "-" ? -offset : offset);
}

} // namespace signage
