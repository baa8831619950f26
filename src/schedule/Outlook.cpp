/*
 * Answers from memory whether any schedule could play, and queries the tables only when the answer
 * may have changed. Each full reading stores the open schedules and the package conditions; if
 * none of them can play, it also works out until when no other schedule can open. Within that
 * span, and while the connection's change count stands still, only the stored rows are tested
 * again.
 */
#include "schedule/Outlook.h"

#include "platform/SqlConnection.h"
#include "schedule/PieWarehouse.h"

#include <algorithm>

namespace signage {

bool Outlook::anythingToPlay(Instant now, const PieWarehouse* pies) {
    if (connection.totalChanges() != knownChanges)
        emptyPackages.clear();
    else if (now >= quietFrom && now < quietUntil && !anyPlayable(pies))
        return false;

    knownChanges = connection.totalChanges();
    // The span is emptied before reading. If a query raises, or something can play, the next call
    // reads the tables again.
    quietFrom = quietUntil = now;
    const Moment moment(now);
    read(moment);
    if (anyPlayable(pies))
        return true;
    quietUntil = nextOpening(moment);
    return false;
}

void Outlook::noteOwnWrites() {
    knownChanges = connection.totalChanges();
}

void Outlook::read(const Moment& moment) {
    // A schedule that plays in one rotation out of none is never due again once its count is spent.
    static const std::string statement =
        std::string("SELECT instanceID, packageID, type, sponsor, played "
                    "FROM basic_advertisements WHERE ") +
        Moment::openRows +
        " AND (maxRotationFrequency > 0 OR rotationFrequency > 0"
        " OR (rotationFrequency = 0 AND played = 0))";
    open.clear();
    for (const SqlRow& row : connection.query(statement, moment.values())) {
        open.push_back({row["instanceID"].toInt(), row["packageID"].toInt(),
                        row["type"].text().value_or(QString()), row["sponsor"].toInt() == 1,
                        row["played"].toInt() != 0});
    }
    packageConditions = conditions.byPackage();
}

// Never past the full minute, at which the weekday or the zone's offset may change.
Instant Outlook::nextOpening(const Moment& moment) const {
    using std::chrono::floor;
    // The second of the day changes on whole seconds, so the wait for a day window is counted from
    // the start of the present one.
    const Instant thisSecond = floor<std::chrono::seconds>(moment.now);
    const Instant nextMinute = floor<std::chrono::minutes>(moment.now) + 1min;
    // Windows exclude their ends, hence the added 1. A window starting at second 36000, seen at
    // second 35990, opens 11 seconds after the start of the present second. The later of the
    // period's and the day window's opening counts for a row, and the earliest row wins. With no
    // row to come, min gives a single null row.
    const SqlRows rows = connection.query(
        "SELECT min(max(startDateTime + 1, ?4 + (dayStartingTime + 1 - ?3) * 1000)) AS opening "
        "FROM basic_advertisements WHERE weekday = ?2 AND ready = 1 "
        "AND (startDateTime >= ?1 OR dayStartingTime >= ?3)",
        moment.values({thisSecond}));
    const SqlValue& opening = rows.front()["opening"];
    return opening.isNull() ? nextMinute : std::min(opening.toInstant(), nextMinute);
}

std::vector<int> Outlook::playablePackages(Instant now, const PieWarehouse* pies) {
    std::vector<int> packages;
    // A true answer means that the open schedules have just been read for this moment.
    if (!anythingToPlay(now, pies))
        return packages;
    for (const OpenSchedule& schedule : open) {
        if (playable(schedule, pies))
            packages.push_back(schedule.packageID);
    }
    // Several open rows may name one package: a schedule's windows, or schedules that share it.
    std::sort(packages.begin(), packages.end());
    packages.erase(std::unique(packages.begin(), packages.end()), packages.end());
    return packages;
}

bool Outlook::anyPlayable(const PieWarehouse* pies) const {
    return std::ranges::any_of(
        open, [&](const OpenSchedule& schedule) { return playable(schedule, pies); });
}

bool Outlook::playable(const OpenSchedule& schedule, const PieWarehouse* pies) const {
    // Group choices and conditions are tested afresh on each call, as they can change without a
    // write to the tables.
    return (!pies || reachable(schedule, *pies)) && !emptyPackages.contains(schedule.packageID) &&
           conditionsMet(schedule.packageID);
}

bool Outlook::reachable(const OpenSchedule& schedule, const PieWarehouse& pies) {
    if (!schedule.sponsor)
        return pies.isActive(schedule.group);
    // A sponsor that has had its turn gets the next one through the group it belongs to.
    return pies.hasSlot(schedule.instanceID) && (!schedule.played || pies.isActive(schedule.group));
}

bool Outlook::conditionsMet(int packageID) const {
    const auto own = packageConditions.find(packageID);
    // A package without conditions of its own counts as met.
    return own == packageConditions.end() || conditions.allMet(own->second);
}

} // namespace signage
