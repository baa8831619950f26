/*
 * Picks due schedules from the table by rank, marks them played and, when asked, begins the next
 * rotation. `played` keeps a schedule from a second turn in the same rotation, and
 * `rotationFrequency` counts the resets until it is due again.
 */
#include "schedule/Rotation.h"

#include "platform/SqlConnection.h"

#include <QStringList>

#include <algorithm>

namespace signage {

std::vector<Candidate> Rotation::candidates(int atMost) const {
    static const std::string statement =
        std::string("SELECT instanceID, packageID, loops FROM basic_advertisements WHERE ") +
        Moment::openRows +
        " AND rotationFrequency = 0 AND played = 0 AND CASE"
        " WHEN ?4 IS NOT NULL THEN instanceID = ?4"
        " WHEN ?5 IS NOT NULL THEN type = ?5 AND sponsor = 0"
        " ELSE 1 END ORDER BY orderID, rowid LIMIT ?6";
    std::vector<Candidate> found;
    for (const SqlRow& row :
         connection.query(statement, moment.values({scope.sponsorInstance, scope.group, atMost}))) {
        const int instanceID = row["instanceID"].toInt();
        // An instance can have several rows, and the limit counts rows: for instances 7, 7 and 9 a
        // limit of 2 gives only 7. The first row supplies the package and the loops.
        if (std::ranges::find(found, instanceID, &Candidate::instanceID) == found.end())
            found.push_back({instanceID, row["packageID"].toInt(), row["loops"].toReal()});
    }
    return found;
}

void Rotation::markPlayed(std::span<const Candidate> taken) {
    QStringList instances;
    for (const Candidate& candidate : taken)
        instances.append(QString::number(candidate.instanceID));
    // The IDs travel as one JSON array such as [7,9], and an empty one changes nothing.
    connection.query("UPDATE basic_advertisements SET played = 1 "
                     "WHERE instanceID IN (SELECT value FROM json_each(?))",
                     {QString("[%1]").arg(instances.join(','))});
}

void Rotation::disqualify(const Candidate& candidate) {
    connection.query("UPDATE basic_advertisements SET ready = 0 WHERE instanceID = ?",
                     {candidate.instanceID});
}

// Rows that would keep their value are left out, so that their pages are not written again.
void Rotation::reset(const std::optional<QString>& turnsOf,
                     const std::optional<QString>& countersOf) {
    // `IS NOT 0` also catches NULL. The type filter has no sponsor test, so a group's sponsors are
    // reset with it.
    connection.query("UPDATE basic_advertisements SET played = 0 "
                     "WHERE played IS NOT 0 AND (?1 IS NULL OR type = ?1)",
                     {turnsOf});
    // With a maximum of 3 the counter goes 0, 2, 1, 0, so the schedule is due at every third
    // reset. With a maximum of 1 it stays 0 and the row is left out.
    connection.query("UPDATE basic_advertisements SET rotationFrequency = "
                     "iif(rotationFrequency < 1, maxRotationFrequency, rotationFrequency) - 1 "
                     "WHERE (rotationFrequency >= 1 OR "
                     "rotationFrequency IS NOT maxRotationFrequency - 1) "
                     "AND (?1 IS NULL OR type = ?1)",
                     {countersOf});
}

} // namespace signage
