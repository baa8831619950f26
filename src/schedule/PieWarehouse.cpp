/*
 * Ties together the fetching of pies, the lookup of the pie in force and the choice of the next
 * play group. Both monitors are given the same `currentPie`, and a stored reply or the passing of
 * time leads to a new lookup.
 */
#include "schedule/PieWarehouse.h"

#include "core/Properties.h"

namespace signage {

// Members are built in the order of their declaration, and the pie monitor's constructor already
// uses the pie and the groups. The callback uses both monitors, so it may only run once they
// exist.
PieWarehouse::PieWarehouse(const Platform& platform, Properties& properties, PieStore& store)
    : properties(properties), pieService(platform, properties, store,
                                         [this](PieUpdateEvent event) {
                                             if (event == PieUpdateEvent::UPDATE_SUCCESSFUL)
                                                 findNextPieToPlay();
                                         }),
      groupMonitoringService(store, currentPie, platform.clock),
      pieMonitoringservice(store, groupMonitoringService, currentPie, platform.clock) {
    properties.currentPie = &currentPie;
    properties.KAVPlayGroups = &groupMonitoringService.playGroups();
}

PieWarehouse::~PieWarehouse() {
    // The pointers lead into this object, so they are withdrawn before its members go.
    properties.currentPie = nullptr;
    properties.KAVPlayGroups = nullptr;
}

void PieWarehouse::keepUpToDate() {
    if (groupMonitoringService.updateDue()) {
        groupMonitoringService.updateAllPlayGroups();
        // Sponsors that open in the morning must not wait hours for a change of pie.
        pieMonitoringservice.applyReductionBasedOnUsedSlices();
    }
    pieMonitoringservice.checkIfPieShouldSwitch();
}

void PieWarehouse::getNextKAVGroupType() {
    keepUpToDate();
    currentGroupType = groupMonitoringService.getNextGroupToPlay();
}

bool PieWarehouse::isActive(const QString& groupName) const {
    return std::ranges::any_of(groupMonitoringService.playGroups(), [&](const PlayGroup& group) {
        return group.active && group.name == groupName;
    });
}

// Main groups carry -1 as their `scheduleID`, so -1 would match an active one.
bool PieWarehouse::hasSlot(int sponsorInstance) const {
    return std::ranges::any_of(groupMonitoringService.playGroups(), [&](const PlayGroup& group) {
        return group.active && group.scheduleID == sponsorInstance;
    });
}

void PieWarehouse::findNextPieToPlay() {
    // The groups come first because the cut within `resetPie` reads their sponsor counts.
    groupMonitoringService.updateAllPlayGroups();
    pieMonitoringservice.resetPie();
}

} // namespace signage
