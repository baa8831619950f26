/*
 * Runs one selection from choosing a group to logging a bad schedule, and keeps failures away from
 * the caller. A selection first asks whether anything can play, then lets the pies choose the
 * scope, and then turns the stored rotation. If storage refuses the turn, the same turn is
 * repeated on spare tables in memory. Later turns still try the file first, while the questions
 * about the rotation go to whichever tables took the latest turn.
 */
#include "schedule/PackageSelector.h"

#include "core/Properties.h"
#include "schedule/PieWarehouse.h"
#include "schedule/SpareTables.h"
#include "store/LogDatabase.h"

namespace signage {

namespace {

constexpr Millis pauseAfterFailure = 1s;

constexpr int packageCorrupted = 1061;
constexpr int scheduleDisqualified = 1062;

} // namespace

struct PackageSelector::Spare {
    explicit Spare(const PackageSelector& selector)
        : tables(selector.connection),
          search(selector.platform, selector.properties, tables.connection, selector.findValue) {}

    // The tables must be declared before the search, which is built on their connection and has to
    // be destroyed before them.
    SpareTables tables;
    PackageSearch search;
};

PackageSelector::PackageSelector(const Platform& platform, Properties& properties,
                                 SqlConnection& connection, LogDatabase& log,
                                 PlayConditions::FindValue findValue)
    : platform(platform), properties(properties), connection(connection), log(log),
      findValue(std::move(findValue)) {}

// Defined here because destroying the unique_ptr needs the complete Spare type, which the header
// only declares.
PackageSelector::~PackageSelector() = default;

bool PackageSelector::rotationUsedUp() {
    bool usedUp = false;
    platform.diagnostics.attempt("The rotation cannot be read", [&] {
        usedUp = searchInUse().rotationUsedUp(platform.clock.now());
    });
    // Stays false when the reading fails, so a failure does not pass for a finished rotation.
    return usedUp;
}

bool PackageSelector::offers(const PieWarehouse* pies, const MediaTest& shows) {
    bool found = false;
    platform.diagnostics.attempt("The schedules cannot be surveyed", [&] {
        found = searchInUse().offers(platform.clock.now(), pies, shows);
    });
    return found;
}

std::optional<MediaPackage> PackageSelector::select(PieWarehouse* pies) {
    // The pause runs on elapsed time, so setting the wall clock neither stretches nor shortens it.
    if (platform.clock.elapsed() < pausedUntil)
        return std::nullopt;

    SearchOutcome outcome;
    if (!platform.diagnostics.attempt("No package can be selected",
                                      [&] { outcome = search(pies); })) {
        logFailure();
        pausedUntil = platform.clock.elapsed() + pauseAfterFailure;
        return std::nullopt;
    }
    // Only a selection that ends without the spare in use closes a spell of failures. Clearing the
    // flag while the rotation runs in memory would log the refused write again at each turn.
    if (!inMemory)
        failureLogged = false;
    // A failure before any package was approved leaves the seeking to the next selection.
    if (outcome.kind == SearchOutcome::Kind::Nothing || outcome.approved)
        properties.seekToConditional = false;
    if (outcome.kind == SearchOutcome::Kind::Empty ||
        outcome.kind == SearchOutcome::Kind::Disqualified)
        reportCorrupted(outcome);
    return std::move(outcome.package);
}

SearchOutcome PackageSelector::search(PieWarehouse* pies) {
    const Instant now = platform.clock.now();
    // The groups must be current before the question below, which counts a schedule only if a
    // choice of group can lead to it.
    if (pies)
        pies->keepUpToDate();
    if (!searchInUse().anythingToPlay(now, pies)) {
        // No group is chosen either: a night's worth of choices would bury the day's tallies.
        if (pies)
            properties.kavPiePlaying = pies->currentGroupType = PlayGroup::none();
        return {};
    }

    return takeTurn(now, pies ? chooseScope(*pies) : RotationScope());
}

SearchOutcome PackageSelector::takeTurn(Instant now, const RotationScope& scope) {
    try {
        SearchOutcome outcome = storedSearch.takeTurn(now, scope);
        // A turn that finds nothing may have had nothing to write.
        inMemory = inMemory && outcome.kind == SearchOutcome::Kind::Nothing;
        return outcome;
    } catch (const SqlError& error) {
        // Other errors would not be cured by moving to memory; they go up to the selection, which
        // logs them and pauses.
        if (!error.isStorageFailure())
            throw;
        platform.diagnostics.report(QString("The rotation goes on in memory: ") + error.what());
    }
    logFailure();
    // A spare that is still current is kept, so its rotation continues where it stopped instead of
    // starting over.
    if (!spare || spare->tables.outdated())
        spare = std::make_unique<Spare>(*this);
    inMemory = true;
    // The refused turn left the stored tables as they were, so it can be repeated with the same
    // time and scope, without choosing a second group.
    return spare->search.takeTurn(now, scope);
}

PackageSearch& PackageSelector::searchInUse() {
    // While inMemory is true a spare exists, since the flag is set only after one is made. An
    // outdated spare gives way to the stored tables.
    inMemory = inMemory && !spare->tables.outdated();
    return inMemory ? spare->search : storedSearch;
}

RotationScope PackageSelector::chooseScope(PieWarehouse& pies) {
    // This call makes the choice that the lines below read, so it has to come first.
    pies.getNextKAVGroupType();
    properties.kavPiePlaying = pies.currentGroupType;
    RotationScope scope{.group = pies.currentGroupType};
    if (pies.playSponsor())
        scope.sponsorInstance = pies.currentScheduleID();
    return scope;
}

// Once for each spell of failures: they last as long as the disk stays full.
void PackageSelector::logFailure() {
    // The exchange sets the flag and returns its old value: the first failure writes the entry,
    // and later ones stay silent until a selection clears the flag.
    if (!std::exchange(failureLogged, true)) {
        log.writeLog(packageCorrupted, "Media Package Corrupted: Unknown Package - Attempt To Get "
                                       "Next Media Returned NULL");
    }
}

void PackageSelector::reportCorrupted(const SearchOutcome& outcome) {
    const Candidate& candidate = outcome.candidate;
    const QString corrupted = QString("Media Package Corrupted: %1 InstanceID: %2")
                                  .arg(candidate.packageID)
                                  .arg(candidate.instanceID);
    // A package without media asks for a new schedule sync and leaves the schedule qualified. A
    // disqualified schedule gets two log entries and no sync request.
    if (outcome.kind == SearchOutcome::Kind::Empty) {
        log.writeLog(packageCorrupted, corrupted);
        properties.syncSchedule = true;
        return;
    }
    log.writeLog(packageCorrupted, corrupted + " Disqualifying Media");
    log.writeLog(scheduleDisqualified,
                 QString("Basic Advertisement Disqualified! Error With InstanceID: [%1]")
                     .arg(candidate.instanceID));
}

} // namespace signage
