#include "core/DateFields.h"

#include <QLocale>

namespace signage::DateFields {

QString padded(int number, int digits) {
    return QString::number(number).rightJustified(digits, u'0');
}

QString monthName(const LocalTime& time) {
    return QLocale::c().monthName(time.month);
}

QString weekdayName(const LocalTime& time) {
    return QLocale::c().dayName(time.weekday == 0 ? Qt::Sunday : time.weekday);
}

QString zoneOffset(const LocalTime& time) {
    const int minutes = std::abs(time.utcOffsetMinutes);
    return (time.utcOffsetMinutes < 0 ? u'-' : u'+') + padded(minutes / 60, 2) +
           padded(minutes % 60, 2);
}

QString expandRuns(const QString& pattern,
                   const std::function<QString(QChar letter, int count)>& expand) {
    QString text;
    for (int start = 0, end = 0; start < pattern.size(); start = end) {
        while (end < pattern.size() && pattern[end] == pattern[start])
            ++end;
        text += expand(pattern[start], end - start);
    }
    return text;
}

} // namespace signage::DateFields
