#include "screen/doodle/DatePattern.h"

namespace signage {

namespace {

constexpr const char* monthNames[] = {"January",   "February", "March",    "April",
                                      "May",       "June",     "July",     "August",
                                      "September", "October",  "November", "December"};
constexpr const char* weekdayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                        "Thursday", "Friday", "Saturday"};

QString padded(int number, qsizetype digits) {
    return QString::number(number).rightJustified(digits, u'0');
}

QString numberOrName(int number, const char* name, qsizetype count) {
    if (count <= 2)
        return padded(number, count);
    return QString::fromLatin1(name, count == 3 ? 3 : -1);
}

QString formatRun(QChar letter, qsizetype count, const LocalTime& time) {
    switch (letter.unicode()) {
    case u'Y':
        return count <= 2 ? padded(time.year % 100, 2) : padded(time.year, count);
    case u'M':
        return numberOrName(time.month, monthNames[time.month - 1], count);
    case u'D':
        return padded(time.day, count);
    case u'E':
        return numberOrName(time.weekday, weekdayNames[time.weekday], count);
    case u'A':
        return time.hour < 12 ? "AM" : "PM";
    case u'J':
        return padded(time.hour, count);
    case u'H':
        return padded(time.hour == 0 ? 24 : time.hour, count);
    case u'K':
        return padded(time.hour % 12, count);
    case u'L':
        return padded(time.hour % 12 == 0 ? 12 : time.hour % 12, count);
    case u'N':
        return padded(time.minute, count);
    case u'S':
        return padded(time.second, count);
    default:
        return QString(count, letter);
    }
}

void replaceFirst(QString& text, const QString& part, const QString& replacement) {
    if (const qsizetype at = text.indexOf(part); at >= 0)
        text.replace(at, part.size(), replacement);
}

} // namespace

QString formatDoodleDate(const QString& pattern, const LocalTime& time) {
    QString text;
    for (qsizetype start = 0, end = 0; start < pattern.size(); start = end) {
        while (end < pattern.size() && pattern[end] == pattern[start])
            ++end;
        text += formatRun(pattern[start], end - start, time);
    }
    return text;
}

QString wideSampleOf(QString pattern) {
    replaceFirst(pattern, "MMMM", "September");
    replaceFirst(pattern, "MMM", "WWW");
    replaceFirst(pattern, "EEEE", "Wednesday");
    replaceFirst(pattern, "EEE", "WWW");
    pattern.replace(u'Y', u'0').replace(u'M', u'0');
    replaceFirst(pattern, "A", "00");
    for (const QChar letter : QStringView(u"JHKLD"))
        pattern.replace(letter, pattern.count(letter) > 1 ? "0" : "00");
    return pattern;
}

} // namespace signage
