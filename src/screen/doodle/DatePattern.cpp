#include "screen/doodle/DatePattern.h"

#include "core/DateFields.h"

namespace signage {

namespace {

using namespace DateFields;

QString numberOrName(int number, const QString& name, int count) {
    if (count <= 2)
        return padded(number, count);
    return count == 3 ? name.left(3) : name;
}

QString formatRun(QChar letter, int count, const LocalTime& time) {
    switch (letter.unicode()) {
    case u'Y':
        return count <= 2 ? padded(time.year % 100, 2) : padded(time.year, count);
    case u'M':
        return numberOrName(time.month, monthName(time), count);
    case u'D':
        return padded(time.day, count);
    case u'E':
        return numberOrName(time.weekday, weekdayName(time), count);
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
    return expandRuns(pattern,
                      [&](QChar letter, int count) { return formatRun(letter, count, time); });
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
