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

bool PackageSearch::offers(Instant now, const PieWarehouse* pies, const MediaTest& shows) {
    const std::vector<int> packages = outlook.playablePackages(now, pies);
    return !packages.empty() && mediaSelector.anyDrawable(packages, shows);
}

SearchOutcome PackageSearch::takeTurn(Instant now, const RotationScope& scope) {
    Rotation rotation(connection, Moment(now), scope);
    SearchOutcome outcome;
    connection.transaction([&] {
        std::optional<Candidate> inHand;
        bool approved = false;
        try {
            if (takeApproved(rotation, inHand, approved))
                outcome = assemble(*inHand);
        } catch (const SqlError& error) {
            // A full or read-only disk says nothing against the schedule, nor does a failure while
            // no schedule is in hand against any.
            if (!inHand || error.isStorageFailure())
                throw;
            platform.diagnostics.report(
                QString("Schedule %1 cannot be played: ").arg(inHand->instanceID) + error.what());
            outcome.kind = SearchOutcome::Kind::Disqualified;
            outcome.candidate = *inHand;
        }
        outcome.approved = approved;
        if (outcome.kind == SearchOutcome::Kind::Disqualified)
            rotation.disqualify(outcome.candidate);
    });
    outlook.noteOwnWrites();
    if (outcome.kind == SearchOutcome::Kind::Empty)
        outlook.noteEmpty(outcome.candidate.packageID);
    return outcome;
}

// Every schedule judged loses its turn, whether it is approved or not. A schedule is in hand from
// when it is taken until its lost turn is written, and the approved one from then on.
bool PackageSearch::takeApproved(Rotation& rotation, std::optional<Candidate>& inHand,
                                 bool& approved) {
    std::optional<ConditionsByPackage> stored;
    const auto approves = [&](const Candidate& candidate) {
        const auto own = stored->find(candidate.packageID);
        return own == stored->end() ? !properties.seekToConditional
                                    : conditions.allMet(own->second);
    };

    if (rotation.usedUp())
        rotation.openingReset();
    for (int left = maxCandidates; left > 0;) {
        const std::vector<Candidate> due = rotation.candidates(left);
        if (due.empty())
            break;
        // The schedules are judged and written together but taken one after another, so the
        // first of them is the one in hand when a statement fails.
        inHand = due.front();
        if (!stored)
            stored = conditions.byPackage();
        if (const auto found = std::ranges::find_if(due, approves); found != due.end()) {
            // The first one is approved before its turn is written, and stays so if that fails.
            approved = found == due.begin();
            rotation.markPlayed({due.begin(), std::next(found)});
            inHand = *found;
            approved = true;
            return true;
        }
        rotation.markPlayed(due);
        inHand.reset();
        left -= static_cast<int>(due.size());
        if (rotation.usedUp())
            rotation.rejectionReset();
    }
    return false;
}

SearchOutcome PackageSearch::assemble(const Candidate& candidate) {
    if (std::optional<MediaPackage> package = drawLoops(candidate))
        return {SearchOutcome::Kind::Drawn, candidate, std::move(package)};
    return {candidate.loops >= 2 ? SearchOutcome::Kind::Disqualified : SearchOutcome::Kind::Empty,
            candidate};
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
