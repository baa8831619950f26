#pragma once

#include "schedule/GroupMonitoringService.h"
#include "schedule/PieMonitoringService.h"
#include "schedule/PieUpdateService.h"

namespace signage {

/// The scheduler of "kav" displays: keeps the pie in force and says which play group is next.
/// It publishes its pie and its groups in the shared state for as long as it lives.
class PieWarehouse {
public:
    PieWarehouse(const Platform& platform, Properties& properties, PieStore& store);
    ~PieWarehouse();

    /// Asks the server for the pies; the reply is stored and takes effect at once.
    void updatePies() { pieService.updatePies(); }

    /// Follows the time of day: the groups and sponsors once a minute, the pie when it is due.
    void keepUpToDate();

    /// Keeps up to date, then chooses and counts the next group.
    void getNextKAVGroupType();

    /// The group chosen last, or "none".
    QString currentGroupType = PlayGroup::none();

    /// Whether the last group found was a sponsor's slot, and then that sponsor's schedule.
    bool playSponsor() const { return groupMonitoringService.playSponsor; }
    int currentScheduleID() const { return groupMonitoringService.currentScheduleID; }

    bool isActive(const QString& groupName) const;
    bool hasSlot(int sponsorInstance) const;

private:
    void findNextPieToPlay();

    Properties& properties;
    CurrentPie currentPie;
    PieUpdateService pieService;
    GroupMonitoringService groupMonitoringService;
    PieMonitoringService pieMonitoringservice;
};

} // namespace signage
