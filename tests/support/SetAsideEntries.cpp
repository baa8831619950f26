/*
 * Builds set-aside entries as text, with the key taken from SetAsideMedia so that it agrees with
 * the player's own.
 */
#include "support/SetAsideEntries.h"

#include "playback/SetAsideMedia.h"

#include <QDateTime>

namespace signage {

QByteArray setAsideTime(Instant instant) {
    // ISODate drops the milliseconds, so times compare to the second.
    return QDateTime::fromMSecsSinceEpoch(toEpochMillis(instant))
        .toUTC()
        .toString(Qt::ISODate)
        .toUtf8();
}

QByteArray setAsideEntry(const QString& line, Instant since, const QString& version) {
    return SetAsideMedia::keyOf(line).toUtf8() + '\t' + setAsideTime(since) + '\t' +
           version.toUtf8() + "\t-\t" + line.toUtf8() + '\n';
}

} // namespace signage
