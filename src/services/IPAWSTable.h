#pragma once

#include "platform/SqlConnection.h"
#include "services/IPAWSEvent.h"

namespace signage {

struct StoredAlert : IPAWSEvent {
    /// None until the first cycle that begins after the alert was stored.
    std::optional<bool> played;

    bool awaitsItsTurn() const { return played.has_value() && !*played; }
    bool inEffectAt(Instant now) const { return Effective <= now && now < Expires; }
};

/// The table "events" of the alert database. A failed statement raises `SqlError`.
namespace IPAWSTable {

void ensure(SqlConnection& connection);
std::vector<StoredAlert> read(SqlConnection& connection);

/// Replaces all rows in one transaction.
void write(SqlConnection& connection, const std::vector<StoredAlert>& alerts);

/// The alerts as the rows that `write` makes of them.
SqlRows toRows(const std::vector<StoredAlert>& alerts);

} // namespace IPAWSTable

} // namespace signage
