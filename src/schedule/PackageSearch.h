#pragma once

#include "schedule/MediaSelector.h"
#include "schedule/Outlook.h"
#include "schedule/Rotation.h"

namespace signage {

/// How the search for a package ended.
struct SearchOutcome {
    enum class Kind { Nothing, Drawn, Empty, Disqualified };

    Kind kind = Kind::Nothing;
    Candidate candidate;
    std::optional<MediaPackage> package;
    /// The package was approved, which ends the seeking of a conditional one.
    bool approved = false;
};

/// Finds the schedule whose turn it is in the tables of one connection, and draws its package.
class PackageSearch {
public:
    PackageSearch(const Platform& platform, const Properties& properties, SqlConnection& connection,
                  PlayConditions::FindValue findValue);

    /// See `Outlook`. Neither changes anything.
    bool anythingToPlay(Instant now, const PieWarehouse* pies) {
        return outlook.anythingToPlay(now, pies);
    }
    bool rotationUsedUp(Instant now);

    /// Whether turning the rotation, gone round, could draw a media that `shows` accepts. Changes
    /// nothing.
    bool offers(Instant now, const PieWarehouse* pies, const MediaTest& shows);

    /// Turns the rotation in one transaction. A schedule at fault is disqualified, and so is one
    /// that is in hand when a statement fails; any other failure raises and leaves the tables as
    /// they were.
    SearchOutcome takeTurn(Instant now, const RotationScope& scope);

private:
    bool takeApproved(Rotation& rotation, std::optional<Candidate>& inHand, bool& approved);
    SearchOutcome assemble(const Candidate& candidate);
    std::optional<MediaPackage> drawLoops(const Candidate& candidate);

    const Platform platform;
    const Properties& properties;
    SqlConnection& connection;
    PlayConditions conditions;
    MediaSelector mediaSelector{platform, connection, conditions};
    Outlook outlook{connection, conditions};
};

} // namespace signage
