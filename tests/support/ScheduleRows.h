#pragma once

#include "platform/SqlTable.h"

#include <vector>

namespace signage {

/// Stores a schedule as a fresh load leaves it: ready, not yet due, of group "city", and open all
/// day on every weekday. Its rank is its ID and its package is 100 more. `changes` replace columns.
void addScheduleRows(SqlConnection& connection, int instanceID, const SqlFields& changes = {});

/// Stores a ready package whose media are ten-second images, ranked in the order given.
void addPackageRows(SqlConnection& connection, int packageID, const QString& playStyle,
                    const std::vector<int>& mediaIDs);

/// A schedule together with its package, which holds one media of the schedule's ID.
void addPlayableSchedule(SqlConnection& connection, int instanceID, const SqlFields& changes = {});

void addConditionRow(SqlConnection& connection, int packageID, int conditionID,
                     const QString& comparator, const QString& value);

} // namespace signage
