#pragma once

#include "platform/Time.h"
#include "schedule/Pies.h"

namespace signage {

class Clock;
class GroupMonitoringService;
class PieStore;

/// Writes the pie in force into the current pie, and moves the groups' tallies at each change.
class PieMonitoringService {
public:
    PieMonitoringService(const PieStore& store, GroupMonitoringService& groups,
                         CurrentPie& currentPie, const Clock& clock);

    /// Looks for the pie in force once the moment for that has passed.
    void checkIfPieShouldSwitch();

    /// Looks for it at once, as after a change to the stored pies.
    void resetPie();

    /// Cuts a slice for each open sponsor from its group's share. More than four get no slot share.
    void applyReductionBasedOnUsedSlices();

private:
    enum class PieType { none, base, trans };

    void setCurrentPie();
    void prepareTalliesForTransPie();
    void prepareTalliesForBasePie();

    const PieStore& store;
    GroupMonitoringService& groups;
    CurrentPie& currentPie;
    const Clock& clock;
    /// The pie in force before the sponsors' slices are cut.
    BasePie wholePie;
    PieType currentPieType = PieType::none;
    Instant nextPieSwitch;
};

} // namespace signage
