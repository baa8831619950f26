/*
 * Copies the stored pie that applies now into a `CurrentPie` held by reference, with the sponsors'
 * slices cut out. A lookup fixes the next moment to look, takes the transitory or else the base
 * pie, moves the tallies and then makes the cut. `wholePie` keeps the uncut shares, so the cut can
 * be repeated between lookups.
 */
#include "schedule/PieMonitoringService.h"

#include "platform/Clock.h"
#include "schedule/GroupMonitoringService.h"
#include "schedule/PieStore.h"

namespace signage {

namespace {

constexpr double sponsorSlice = 0.025;
constexpr double CurrentPie::*slotShares[] = {&CurrentPie::slot1, &CurrentPie::slot2,
                                              &CurrentPie::slot3, &CurrentPie::slot4};

} // namespace

PieMonitoringService::PieMonitoringService(const PieStore& store, GroupMonitoringService& groups,
                                           CurrentPie& currentPie, const Clock& clock)
    : store(store), groups(groups), currentPie(currentPie), clock(clock) {
    resetPie();
}

void PieMonitoringService::checkIfPieShouldSwitch() {
    if (clock.now() > nextPieSwitch)
        resetPie();
}

// The moment comes first: should a window end between the two, the pie is only looked up again.
void PieMonitoringService::resetPie() {
    const Instant next = store.getNextTransPieToPlay();
    setCurrentPie();
    nextPieSwitch = next;
}

void PieMonitoringService::setCurrentPie() {
    if (const auto transitory = store.getAvailableTransitoryPie()) {
        wholePie = *transitory;
        prepareTalliesForTransPie();
        currentPieType = PieType::trans;
    } else {
        wholePie = store.getBasePie();
        // `currentPieType` still holds the previous type here and the method tests it, so it may
        // only be set afterwards.
        prepareTalliesForBasePie();
        currentPieType = PieType::base;
    }
    applyReductionBasedOnUsedSlices();
}

void PieMonitoringService::prepareTalliesForTransPie() {
    groups.backupTallies();
}

void PieMonitoringService::prepareTalliesForBasePie() {
    // A first base pie, or one that follows another, leaves the tallies alone.
    if (currentPieType != PieType::trans)
        return;
    groups.backupTallies();
    groups.restoreTallies();
}

void PieMonitoringService::applyReductionBasedOnUsedSlices() {
    // Starting from the whole pie clears the slots and keeps repeated calls from cutting twice.
    // With one city and two school sponsors, shares of 0.25 become 0.225 and 0.2, and three slots
    // get 0.025 each.
    currentPie = CurrentPie(wholePie);
    currentPie.cityPercentage -= groups.countOfCitySponsors * sponsorSlice;
    currentPie.schoolPercentage -= groups.countOfSchoolSponsors * sponsorSlice;
    const int sponsors = groups.countOfCitySponsors + groups.countOfSchoolSponsors;
    if (sponsors > std::ssize(slotShares))
        return;
    for (int slot = 0; slot < sponsors; ++slot)
        currentPie.*slotShares[slot] = sponsorSlice;
}

} // namespace signage
