#pragma once

#include "schedule/MediaSelector.h"
#include "schedule/Outlook.h"
#include "schedule/Rotation.h"

namespace signage {

class LogDatabase;

/// Chooses the next package from the stored schedules. A selection is one transaction, writes
/// nothing while nothing can play, and never raises: a schedule at fault is disqualified, and after
/// any other failure the selection gives none for a second and then tries again.
class PackageSelector {
public:
    PackageSelector(const Platform& platform, Properties& properties, SqlConnection& connection,
                    LogDatabase& log, PlayConditions::FindValue findValue);

    /// Rotates through all schedules.
    std::optional<MediaPackage> getNextBasicAd() { return select(nullptr); }

    /// Has `pies` choose a play group or a sponsor, and rotates within that.
    std::optional<MediaPackage> getNextKAVAd(PieWarehouse& pies) { return select(&pies); }

    /// True when the present rotation has nothing left to play. Changes nothing.
    bool rotationUsedUp();

private:
    /// How the search for a schedule ended.
    struct Outcome {
        enum class Kind { Nothing, Drawn, Empty, Disqualified };

        Kind kind = Kind::Nothing;
        Candidate candidate;
        std::optional<MediaPackage> package;
    };

    std::optional<MediaPackage> select(PieWarehouse* pies);
    Outcome search(PieWarehouse* pies);
    RotationScope chooseScope(PieWarehouse& pies);
    Outcome takeTurn(Rotation& rotation);
    bool approves(int packageID) const;
    Outcome assemble(Rotation& rotation, const Candidate& candidate);
    std::optional<MediaPackage> drawLoops(const Candidate& candidate);
    void report(const Outcome& outcome);

    const Platform platform;
    Properties& properties;
    SqlConnection& connection;
    LogDatabase& log;
    PlayConditions conditions;
    MediaSelector mediaSelector{platform, connection, conditions};
    Outlook outlook{connection, conditions};
    /// On the monotonic clock; none unless the latest attempt failed.
    std::optional<Millis> retryAt;
};

} // namespace signage
