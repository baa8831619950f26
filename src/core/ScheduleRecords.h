#pragma once

#include "platform/Time.h"

#include <QString>

#include <optional>

// These records live only between a load and its save; playback reads their tables.

namespace signage {

/// One schedule on one weekday.
struct Schedule {
    /// Both ends of the period start as the midnight before `now`.
    explicit Schedule(Instant now) : startDateTime(startOfDay(now)), endDateTime(startDateTime) {}

    int instanceID = 0;
    int orderID = 0;
    std::optional<Instant> startDateTime;
    std::optional<Instant> endDateTime;
    int virtualDisplay = 1;
    QString weekday = "MON";
    /// The daily window, in seconds since midnight.
    int dayStartingTime = 0;
    int dayEndingTime = 0;
    int rotationFrequency = 1;
    /// The schedule plays in one rotation out of this many.
    int maxRotationFrequency = 1;
    int packageID = -1;
    int ready = 0;
    int played = 0;
    int hasPlayed = 0;
    /// In milliseconds since the epoch.
    double lastUpdate = 0;
    int loops = 0;
    /// The play group.
    std::optional<QString> type;
    int sponsor = 0;
};

/// One play condition of a package.
struct Condition {
    int conditionID = 0;
    int packageID = 0;
    /// "ET", "LT", "GT", "LET" or "GET".
    std::optional<QString> comparator;
    std::optional<QString> value;
};

/// A file that plays between packages at fixed times.
struct Endorsement {
    int endorsementIndex = 0;
    int mediaID = 0;
    /// The absolute path of the local file.
    std::optional<QString> fileLocation;
    std::optional<QString> fileName;
    std::optional<Instant> timeStamp;
    /// The media type.
    std::optional<QString> type;
    std::optional<QString> remoteFileLocation;
};

} // namespace signage
