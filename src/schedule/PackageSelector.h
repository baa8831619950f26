#pragma once

#include "schedule/PackageSearch.h"

#include <memory>

namespace signage {

class LogDatabase;

/// Chooses the next package from the stored schedules. A selection is one transaction, writes
/// nothing while nothing can play, and never raises. While the disk refuses writes, the rotation
/// goes on in memory. Any other failure disqualifies the schedule in hand, if there is one; without
/// one the selection gives none for a second and then tries again.
class PackageSelector {
public:
    PackageSelector(const Platform& platform, Properties& properties, SqlConnection& connection,
                    LogDatabase& log, PlayConditions::FindValue findValue);
    ~PackageSelector();

    /// Rotates through all schedules.
    std::optional<MediaPackage> getNextBasicAd() { return select(nullptr); }

    /// Has `pies` choose a play group or a sponsor, and rotates within that.
    std::optional<MediaPackage> getNextKAVAd(PieWarehouse& pies) { return select(&pies); }

    /// True when the present rotation has nothing left to play. Changes nothing.
    bool rotationUsedUp();

    /// Whether the schedules, gone round, offer a media that `shows` accepts now: through the
    /// choices of `pies` where there are any. False where they cannot be read. Changes nothing.
    bool offers(const PieWarehouse* pies, const MediaTest& shows);

private:
    struct Spare;

    std::optional<MediaPackage> select(PieWarehouse* pies);
    SearchOutcome search(PieWarehouse* pies);
    SearchOutcome takeTurn(Instant now, const RotationScope& scope);
    PackageSearch& searchInUse();
    RotationScope chooseScope(PieWarehouse& pies);
    void logFailure();
    void reportCorrupted(const SearchOutcome& outcome);

    const Platform platform;
    Properties& properties;
    SqlConnection& connection;
    LogDatabase& log;
    const PlayConditions::FindValue findValue;
    PackageSearch storedSearch{platform, properties, connection, findValue};
    /// Takes each turn that the file refuses, and keeps its place from one such turn to the next.
    std::unique_ptr<Spare> spare;
    /// The latest turn was the spare's.
    bool inMemory = false;
    /// On the monotonic clock.
    Millis pausedUntil{0};
    bool failureLogged = false;
};

} // namespace signage
