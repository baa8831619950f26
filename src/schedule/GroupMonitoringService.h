#pragma once

#include "schedule/PlayGroup.h"

#include <deque>

namespace signage {

class Clock;
class PieStore;
struct CurrentPie;

/// Keeps the eight play groups and chooses among them by the shares of the current pie.
class GroupMonitoringService {
public:
    static constexpr int MAXIMUM_SKIP = 20;

    GroupMonitoringService(const PieStore& store, const CurrentPie& currentPie, const Clock& clock);

    /// Counts and names the active group that is furthest behind its share, other than the one
    /// chosen last. A main group passed over `MAXIMUM_SKIP` times comes first. May give "none".
    QString getNextGroupToPlay();

    /// Switches on the main groups that have an open schedule (only a reset switches them off),
    /// gives the slots to today's first four sponsors and counts the sponsors that are open.
    void updateAllPlayGroups();

    /// True when `updateAllPlayGroups` last ran a minute ago or more.
    bool updateDue() const;

    /// Adds every tally to its backup, and starts the groups afresh.
    void backupTallies();
    void restoreTallies();

    /// The main groups and then the slots, in the order that settles ties.
    const std::deque<PlayGroup>& playGroups() const { return groups; }

    /// Of the group chosen last; an answer of "none" leaves them.
    bool playSponsor = false;
    int currentScheduleID = 0;

    int countOfCitySponsors = 0;
    int countOfSchoolSponsors = 0;

private:
    void measureGroups();
    PlayGroup* findNextGroup();

    const PieStore& store;
    const CurrentPie& currentPie;
    const Clock& clock;
    std::deque<PlayGroup> groups;
    const PlayGroup* previousGroupThatPlayed = nullptr;
    Millis lastUpdate{0};
};

} // namespace signage
