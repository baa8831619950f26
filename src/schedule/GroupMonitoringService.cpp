/*
 * Balances play between four main groups and up to four sponsor schedules. A choice measures the
 * tallies against the shares of the pie, picks one group, and then updates the skip counts and
 * counts the choice, on which the next one rests. The groups are created once, in the constructor,
 * and stay in place, so the pointer to the one chosen last remains valid.
 */
#include "schedule/GroupMonitoringService.h"

#include "platform/Clock.h"
#include "schedule/PieStore.h"

namespace signage {

namespace {

constexpr const char* groupNames[] = {"city",  "school", "tarvine", "sponsor",
                                      "slot1", "slot2",  "slot3",   "slot4"};
constexpr std::size_t firstSlot = 4;

} // namespace

GroupMonitoringService::GroupMonitoringService(const PieStore& store, const CurrentPie& currentPie,
                                               const Clock& clock)
    : store(store), currentPie(currentPie), clock(clock) {
    for (const char* name : groupNames)
        groups.emplace_back(name);
    updateAllPlayGroups();
}

void GroupMonitoringService::updateAllPlayGroups() {
    for (std::size_t index = 0; index < firstSlot; ++index) {
        PlayGroup& group = groups[index];
        // Once on, a main group stays on here even when its open schedules run out, whereas a slot
        // is decided anew by each update.
        group.active = group.active || store.getCountOfCurrentType(group.name) > 0;
    }

    std::vector<int> sponsors = store.getAllAvailableSponsors("city");
    // City sponsors go first: with three city and two school sponsors, the slots take all three
    // and the first school one, and the last goes without.
    for (const int sponsor : store.getAllAvailableSponsors("school"))
        sponsors.push_back(sponsor);
    for (std::size_t slot = 0; firstSlot + slot < groups.size(); ++slot) {
        PlayGroup& group = groups[firstSlot + slot];
        group.active = slot < sponsors.size();
        if (group.active)
            group.scheduleID = sponsors[slot];
    }

    countOfCitySponsors = store.getSponsorCountOfCurrentType("city");
    countOfSchoolSponsors = store.getSponsorCountOfCurrentType("school");
    lastUpdate = clock.elapsed();
}

bool GroupMonitoringService::updateDue() const {
    return clock.elapsed() - lastUpdate >= 1min;
}

QString GroupMonitoringService::getNextGroupToPlay() {
    measureGroups();
    PlayGroup* next = findNextGroup();
    for (PlayGroup& group : groups) {
        if (group.active)
            group.skips = &group == next ? 0 : group.skips + 1;
    }
    if (!next)
        return PlayGroup::none();

    previousGroupThatPlayed = next;
    currentScheduleID = next->scheduleID;
    playSponsor = next->scheduleID != -1;
    next->countChoice();
    return next->name;
}

void GroupMonitoringService::measureGroups() {
    double total = 0;
    for (const PlayGroup& group : groups)
        total += group.playTally;
    // A total of zero gives no shares to compare, so the groups keep the percentages they had.
    if (total == 0)
        return;
    for (PlayGroup& group : groups)
        group.measure(total, currentPie.getPercentageByName(group.name));
}

PlayGroup* GroupMonitoringService::findNextGroup() {
    PlayGroup* furthestBehind = nullptr;
    PlayGroup* overdue = nullptr;
    double lowest = 100;
    for (PlayGroup& group : groups) {
        if (!group.active)
            continue;
        // The strict comparison leaves a tie to the earlier group, and a group at 100 or more is
        // not picked. With 80, 60 and 60 the second wins, or the third if the second was chosen
        // last.
        if (&group != previousGroupThatPlayed && group.percentageToGoal < lowest) {
            furthestBehind = &group;
            lowest = group.percentageToGoal;
        }
        // Sponsor slots do not become overdue. Of several overdue groups, the last in order wins.
        if (group.skips >= MAXIMUM_SKIP && group.scheduleID == -1)
            overdue = &group;
    }
    return overdue ? overdue : furthestBehind;
}

void GroupMonitoringService::backupTallies() {
    for (PlayGroup& group : groups) {
        group.backupTallies();
        group.reset();
    }
    updateAllPlayGroups();
}

void GroupMonitoringService::restoreTallies() {
    for (PlayGroup& group : groups)
        group.restoreBackupTallies();
}

} // namespace signage
