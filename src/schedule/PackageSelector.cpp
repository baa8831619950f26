#include "schedule/PackageSelector.h"

#include "core/Properties.h"
#include "schedule/PieWarehouse.h"
#include "store/LogDatabase.h"

namespace signage {

namespace {

constexpr int maxCandidates = 19;
constexpr Millis pauseAfterFailure = 1s;

// Hours of play at any usual length. The number of loops comes from the server unchecked.
constexpr std::size_t maxLoopedMedia = 1000;

constexpr int packageCorrupted = 1061;
constexpr int scheduleDisqualified = 1062;

} // namespace

PackageSelector::PackageSelector(const Platform& platform, Properties& properties,
                                 SqlConnection& connection, LogDatabase& log,
                                 PlayConditions::FindValue findValue)
    : platform(platform), properties(properties), connection(connection), log(log),
      conditions(connection, properties, std::move(findValue)) {}

bool PackageSelector::rotationUsedUp() {
    const Instant now = platform.clock.now();
    bool usedUp = false;
    platform.diagnostics.attempt("The rotation cannot be read", [&] {
        usedUp =
            !outlook.anythingToPlay(now, nullptr) || !Rotation(connection, Moment(now)).candidate();
    });
    return usedUp;
}

std::optional<MediaPackage> PackageSelector::select(PieWarehouse* pies) {
    if (retryAt && platform.clock.elapsed() < *retryAt)
        return std::nullopt;

    Outcome outcome;
    if (!platform.diagnostics.attempt("No package can be selected",
                                      [&] { outcome = search(pies); })) {
        // Once for each spell of failures: they last as long as the disk stays full.
        if (!retryAt) {
            log.writeLog(packageCorrupted, "Media Package Corrupted: Unknown Package - Attempt To "
                                           "Get Next Media Returned NULL");
        }
        retryAt = platform.clock.elapsed() + pauseAfterFailure;
        return std::nullopt;
    }
    retryAt.reset();
    properties.seekToConditional = false;
    if (outcome.kind == Outcome::Kind::Empty || outcome.kind == Outcome::Kind::Disqualified)
        report(outcome);
    return std::move(outcome.package);
}

PackageSelector::Outcome PackageSelector::search(PieWarehouse* pies) {
    const Instant now = platform.clock.now();
    if (pies)
        pies->keepUpToDate();
    if (!outlook.anythingToPlay(now, pies)) {
        // No group is chosen either: a night's worth of choices would bury the day's tallies.
        if (pies)
            properties.kavPiePlaying = pies->currentGroupType = PlayGroup::none();
        return {};
    }

    Rotation rotation(connection, Moment(now), pies ? chooseScope(*pies) : RotationScope());
    Outcome outcome;
    connection.transaction([&] { outcome = takeTurn(rotation); });
    outlook.noteOwnWrites();
    return outcome;
}

RotationScope PackageSelector::chooseScope(PieWarehouse& pies) {
    pies.getNextKAVGroupType();
    properties.kavPiePlaying = pies.currentGroupType;
    RotationScope scope{.group = pies.currentGroupType};
    if (pies.playSponsor())
        scope.sponsorInstance = pies.currentScheduleID();
    return scope;
}

PackageSelector::Outcome PackageSelector::takeTurn(Rotation& rotation) {
    std::optional<Candidate> candidate = rotation.candidate();
    if (!candidate) {
        rotation.openingReset();
        candidate = rotation.candidate();
    }
    for (int judged = 0; candidate && judged < maxCandidates; ++judged) {
        rotation.markPlayed(*candidate);
        if (approves(candidate->packageID))
            return assemble(rotation, *candidate);
        candidate = rotation.candidate();
        if (!candidate) {
            rotation.rejectionReset();
            candidate = rotation.candidate();
        }
    }
    return {};
}

bool PackageSelector::approves(int packageID) const {
    return outlook.hasConditions(packageID) ? outlook.conditionsMet(packageID)
                                            : !properties.seekToConditional;
}

PackageSelector::Outcome PackageSelector::assemble(Rotation& rotation, const Candidate& candidate) {
    try {
        if (std::optional<MediaPackage> package = drawLoops(candidate))
            return {Outcome::Kind::Drawn, candidate, std::move(package)};
        if (!(candidate.loops >= 2))
            return {Outcome::Kind::Empty, candidate};
    } catch (const SqlError& error) {
        // A full or read-only disk says nothing against the schedule.
        if (error.isStorageFailure())
            throw;
        platform.diagnostics.report(QString("A package cannot be read: ") + error.what());
    }
    rotation.disqualify(candidate);
    return {Outcome::Kind::Disqualified, candidate};
}

std::optional<MediaPackage> PackageSelector::drawLoops(const Candidate& candidate) {
    std::optional<MediaPackage> package = mediaSelector.getNextMedia(candidate.packageID);
    if (!package)
        return std::nullopt;
    package->instanceID = candidate.instanceID;
    std::vector<Media>& media = package->media;
    for (int draw = 2; draw <= candidate.loops && !media.empty(); ++draw) {
        if (media.size() >= maxLoopedMedia) {
            platform.diagnostics.report(
                QString("Schedule %1 has too many loops; they are cut short")
                    .arg(candidate.instanceID));
            break;
        }
        std::optional<MediaPackage> further = mediaSelector.getNextMedia(candidate.packageID);
        if (!further)
            return std::nullopt;
        std::ranges::move(further->media, std::back_inserter(media));
    }
    return package;
}

void PackageSelector::report(const Outcome& outcome) {
    const Candidate& candidate = outcome.candidate;
    const QString corrupted = QString("Media Package Corrupted: %1 InstanceID: %2")
                                  .arg(candidate.packageID)
                                  .arg(candidate.instanceID);
    if (outcome.kind == Outcome::Kind::Empty) {
        log.writeLog(packageCorrupted, corrupted);
        properties.syncSchedule = true;
        outlook.noteEmpty(candidate.packageID);
        return;
    }
    log.writeLog(packageCorrupted, corrupted + " Disqualifying Media");
    log.writeLog(scheduleDisqualified,
                 QString("Basic Advertisement Disqualified! Error With InstanceID: [%1]")
                     .arg(candidate.instanceID));
}

} // namespace signage
