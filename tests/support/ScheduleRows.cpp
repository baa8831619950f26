/*
 * Writes content rows for tests straight into the tables. Schedule, package and media are tied
 * together by number alone: schedule N points at package 100 + N, and addPlayableSchedule stores
 * both ends of that link.
 */
#include "support/ScheduleRows.h"

#include "core/StaticFunctions.h"

#include <map>

namespace signage {

void addScheduleRows(SqlConnection& connection, int instanceID, const SqlFields& changes) {
    for (int weekday = 0; weekday < 7; ++weekday) {
        // Keyed by column, so that a change overwrites its default instead of naming the column
        // twice in the insert. The day runs from -1 to 86400, one beyond the first and last second
        // of a day (0 and 86399), so even a strict comparison lets both in.
        std::map<std::string_view, SqlValue> row{{"instanceID", instanceID},
                                                 {"orderID", instanceID},
                                                 {"startDateTime", fromLocal({2020, 1, 1})},
                                                 {"endDateTime", fromLocal({2099, 1, 1})},
                                                 {"weekday", StaticFunctions::getDateName(weekday)},
                                                 {"dayStartingTime", -1},
                                                 {"dayEndingTime", 24 * 3600},
                                                 {"rotationFrequency", 1},
                                                 {"maxRotationFrequency", 1},
                                                 {"packageID", 100 + instanceID},
                                                 {"ready", 1},
                                                 {"played", 1},
                                                 {"type", "city"},
                                                 {"sponsor", 0}};
        // The same changes go into all seven weekday rows, and a column without a default is
        // simply added.
        for (const auto& [column, value] : changes)
            row[column] = value;
        insertRow(connection, "basic_advertisements", {row.begin(), row.end()});
    }
}

void addPackageRows(SqlConnection& connection, int packageID, const QString& playStyle,
                    const std::vector<int>& mediaIDs) {
    insertRow(connection, "media_packages",
              {{"packageID", packageID}, {"playStyle", playStyle}, {"ready", 1}});
    // Last first, so that the order in the table says nothing.
    for (auto rank = std::ssize(mediaIDs); rank > 0; --rank) {
        // Ranks count from 1: for the media {7, 8, 9}, the first row stored is 9 with orderID 3
        // and the last is 7 with orderID 1. An empty list leaves a package without media.
        insertRow(connection, "media",
                  {{"mediaID", mediaIDs[rank - 1]},
                   {"packageID", packageID},
                   {"orderID", rank},
                   {"mediaType", "image"},
                   {"playLength", 10},
                   {"ready", 1},
                   {"played", 0}});
    }
}

void addPlayableSchedule(SqlConnection& connection, int instanceID, const SqlFields& changes) {
    addScheduleRows(connection, instanceID, changes);
    // Counts on the default packageID: schedule 3 gets package 103 with media 3. A change of
    // packageID would leave the schedule pointing elsewhere.
    addPackageRows(connection, 100 + instanceID, "full_linear", {instanceID});
}

void addConditionRow(SqlConnection& connection, int packageID, int conditionID,
                     const QString& comparator, const QString& value) {
    insertRow(connection, "conditions",
              {{"packageID", packageID},
               {"conditionID", conditionID},
               {"comparator", comparator},
               {"value", value}});
}

} // namespace signage
