#include "playback/LocalePattern.h"

#include "core/DateFields.h"

#include <QDate>

namespace signage {

namespace {

using namespace DateFields;

/// Up to three letters abbreviate a name, four give all of it, and five its initial.
QString shortened(const QString& name, int letters) {
    return letters == 4 ? name : name.left(letters < 4 ? 3 : 1);
}

/// The week that holds `day`, counted from 1 within a month or year. Weeks begin on Sunday.
int weekOf(int day, int weekday) {
    return (day - weekday + 12) / 7;
}

QString field(QChar letter, int count, const LocalTime& time) {
    const auto dayOfYear = [&] { return QDate(time.year, time.month, time.day).dayOfYear(); };
    switch (letter.unicode()) {
    case 'G':
        return "AD";
    case 'y':
        return padded(count == 2 ? time.year % 100 : time.year, count);
    case 'Q':
        return (count > 2 ? "Q" : "") + padded((time.month + 2) / 3, count == 2 ? 2 : 1);
    case 'M':
        return count < 3 ? padded(time.month, count) : shortened(monthName(time), count);
    case 'w':
        return padded(weekOf(dayOfYear(), time.weekday), count);
    case 'W':
        return padded(weekOf(time.day, time.weekday), count);
    case 'd':
        return padded(time.day, count);
    case 'D':
        return padded(dayOfYear(), count);
    case 'F':
        return padded((time.day + 6) / 7, count);
    // A display's date pattern is stored in lower case, so its weekday arrives as "e".
    case 'e':
    case 'E':
        return shortened(weekdayName(time), count);
    case 'a':
        return time.hour < 12 ? "AM" : "PM";
    case 'h':
        return padded((time.hour + 11) % 12 + 1, count);
    case 'H':
        return padded(time.hour, count);
    case 'K':
        return padded(time.hour % 12, count);
    case 'k':
        return padded((time.hour + 23) % 24 + 1, count);
    case 'm':
        return padded(time.minute, count);
    case 's':
        return padded(time.second, count);
    case 'S':
        return padded(time.millisecond, 3).leftJustified(count, u'0', true);
    case 'z':
        return "GMT" + zoneOffset(time);
    case 'Z':
        return zoneOffset(time);
    default:
        return QString(count, letter);
    }
}

} // namespace

QString formatLocalePattern(const QString& pattern, const LocalTime& time) {
    bool quoted = false;
    return expandRuns(pattern, [&](QChar letter, int count) {
        if (letter != u'\'')
            return quoted ? QString(count, letter) : field(letter, count, time);
        if (count % 2 == 1)
            quoted = !quoted;
        return QString(count / 2, letter);
    });
}

} // namespace signage
