#pragma once

#include "platform/Time.h"

#include <QString>

#include <optional>

namespace signage {

/// One play. The three identifiers are -100 for a public alert and -200 for an endorsement.
struct Report {
    /// 0 until stored.
    int indexID = 0;
    int instanceID = 0;
    Instant startDateTime;
    Instant endDateTime;
    /// The start as `DateTimeFormatter::convertDateToSQL` writes it.
    std::optional<QString> SQLstartDateTime;
    double packageID = 0;
    double mediaID = 0;
    std::optional<QString> mediaAlias;
    /// In seconds, as is `playLength`.
    double scheduledPlayLength = 0;
    int markedForDelete = 0;
    double playLength = 0;
};

} // namespace signage
