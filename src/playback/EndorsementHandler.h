#pragma once

#include "core/Media.h"

namespace signage {

class Clock;
class Database;
class Properties;
class SqlRow;

/// Hands out the stored endorsements in turn, at times counted from the top of the hour in steps of
/// `endorsementDelay`. Times that were missed are made up for, one with each call, unless they go
/// back more than a day.
class EndorsementHandler {
public:
    /// The instance, package and media identifier of every endorsement.
    static constexpr int endorsementID = -200;

    EndorsementHandler(const Clock& clock, Database& database, Properties& properties)
        : clock(clock), database(database), properties(properties) {}

    /// The first question only fixes the first due time.
    bool readyToPlayNextEndorsement();

    /// Moves the due time one step on, even when there is no endorsement. One whose file is missing
    /// is handed out all the same, and a content sync is requested.
    std::optional<MediaPackage> getNextEndorsementToPlay();

private:
    Millis spacing() const;
    std::optional<SqlRow> takeNextRow();

    const Clock& clock;
    Database& database;
    Properties& properties;
    std::optional<Instant> nextEndorsementPlay;
};

} // namespace signage
