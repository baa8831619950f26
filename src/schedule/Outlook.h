#pragma once

#include "schedule/Moment.h"
#include "schedule/PlayConditions.h"

#include <set>

namespace signage {

class PieWarehouse;

/// Tells whether turning the rotation could bring anything to the screen. While it cannot, the
/// display loop asks twenty times a second for hours, so that answer is given from memory.
class Outlook {
public:
    Outlook(SqlConnection& connection, const PlayConditions& conditions)
        : connection(connection), conditions(conditions) {}

    /// True when an open schedule can still become due and its package may play. With `pies`, a
    /// choice of play group must also be able to lead to it.
    bool anythingToPlay(Instant now, const PieWarehouse* pies);

    /// The packages of the schedules by which `anythingToPlay` answers, each once: those that the
    /// rotation, gone round, would draw from.
    std::vector<int> playablePackages(Instant now, const PieWarehouse* pies);

    /// Discounts a package that turned out to have no media, until the content is written again.
    void noteEmpty(int packageID) { emptyPackages.insert(packageID); }

    /// Says that everything written since `anythingToPlay` was only the turning of the rotation.
    void noteOwnWrites();

private:
    struct OpenSchedule {
        int instanceID;
        int packageID;
        QString group;
        bool sponsor;
        bool played;
    };

    void read(const Moment& moment);
    Instant nextOpening(const Moment& moment) const;
    bool anyPlayable(const PieWarehouse* pies) const;
    bool playable(const OpenSchedule& schedule, const PieWarehouse* pies) const;
    static bool reachable(const OpenSchedule& schedule, const PieWarehouse& pies);
    bool conditionsMet(int packageID) const;

    SqlConnection& connection;
    const PlayConditions& conditions;
    std::vector<OpenSchedule> open;
    ConditionsByPackage packageConditions;
    std::set<int> emptyPackages;
    std::int64_t knownChanges = 0;
    /// The span in which no schedule is open but those in `open`.
    Instant quietFrom;
    Instant quietUntil;
};

} // namespace signage
