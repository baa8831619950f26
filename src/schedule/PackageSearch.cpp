#include "schedule/PackageSearch.h"

#include "core/Properties.h"
#include "platform/SqlConnection.h"

namespace signage {

namespace {

constexpr int maxCandidates = 19;

// Hours of play at any usual length. The number of loops comes from the server unchecked.
constexpr std::size_t maxLoopedMedia = 1000;

} // namespace

PackageSearch::PackageSearch(const Platform& platform, const Properties& properties,
                             SqlConnection& connection, PlayConditions::FindValue findValue)
    : platform(platform), properties(properties), connection(connection),
      conditions(connection, properties, std::move(findValue)) {}

bool PackageSearch::rotationUsedUp(Instant now) {
    return !outlook.anythingToPlay(now, nullptr) || Rotation(connection, Moment(now)).usedUp();
}

SearchOutcome PackageSearch::takeTurn(Instant now, const RotationScope& scope) {
    Rotation rotation(connection, Moment(now), scope);
    SearchOutcome outcome;
    connection.transaction([&] {
        if (const std::optional<Candidate> candidate = takeApproved(rotation))
            outcome = assemble(rotation, *candidate);
    });
    outlook.noteOwnWrites();
    if (outcome.kind == SearchOutcome::Kind::Empty)
        outlook.noteEmpty(outcome.candidate.packageID);
    return outcome;
}

// Every schedule judged loses its turn, whether it is approved or not.
std::optional<Candidate> PackageSearch::takeApproved(Rotation& rotation) {
    const ConditionsByPackage stored = conditions.byPackage();
    const auto approves = [&](const Candidate& candidate) {
        const auto own = stored.find(candidate.packageID);
        return own == stored.end() ? !properties.seekToConditional : conditions.allMet(own->second);
    };

    if (rotation.usedUp())
        rotation.openingReset();
    for (int left = maxCandidates; left > 0;) {
        const std::vector<Candidate> due = rotation.candidates(left);
        if (due.empty())
            break;
        if (const auto approved = std::ranges::find_if(due, approves); approved != due.end()) {
            rotation.markPlayed({due.begin(), std::next(approved)});
            return *approved;
        }
        rotation.markPlayed(due);
        left -= static_cast<int>(due.size());
        if (rotation.usedUp())
            rotation.rejectionReset();
    }
    return std::nullopt;
}

SearchOutcome PackageSearch::assemble(Rotation& rotation, const Candidate& candidate) {
    try {
        if (std::optional<MediaPackage> package = drawLoops(candidate))
            return {SearchOutcome::Kind::Drawn, candidate, std::move(package)};
        if (!(candidate.loops >= 2))
            return {SearchOutcome::Kind::Empty, candidate};
    } catch (const SqlError& error) {
        // A full or read-only disk says nothing against the schedule.
        if (error.isStorageFailure())
            throw;
        platform.diagnostics.report(QString("A package cannot be read: ") + error.what());
    }
    rotation.disqualify(candidate);
    return {SearchOutcome::Kind::Disqualified, candidate};
}

std::optional<MediaPackage> PackageSearch::drawLoops(const Candidate& candidate) {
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

} // namespace signage
