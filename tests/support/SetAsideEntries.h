#pragma once

#include "core/VersionWriter.h"
#include "platform/Time.h"

#include <QByteArray>
#include <QString>

namespace signage {

/// A time as the record and the list of set-aside items write it.
QByteArray setAsideTime(Instant instant);

/// The line of the list for an item set aside at `since`, with its fields separated by tabs.
QByteArray setAsideEntry(const QString& line, Instant since,
                         const QString& version = versionNumber());

} // namespace signage
