#pragma once

#include "platform/Time.h"
#include "schedule/Pies.h"

#include <vector>

namespace signage {

class Clock;
class SqlConnection;

/// Keeps the pies and counts the schedules of the play groups. Shares are saved in per cent and
/// read as fractions. A time of day that is not of the form 06:00:00 never matches.
class PieStore {
public:
    PieStore(SqlConnection& connection, const Clock& clock)
        : connection(connection), clock(clock) {}

    /// Both replace all that their table holds or, when they raise, nothing.
    void saveBasePie(const BasePie& pie);
    void saveTransitoryPies(const std::vector<TransitoryPie>& pies);

    /// Equal shares when none is stored.
    BasePie getBasePie() const;
    std::vector<TransitoryPie> getTransitoryPies() const;

    /// The first stored pie whose window, both ends included, holds the present second.
    std::optional<TransitoryPie> getAvailableTransitoryPie() const;

    /// When to look for the pie in force again: at the end of the present transitory pie, else at
    /// the start of today's next one, else in an hour.
    Instant getNextTransPieToPlay() const;

    /// The group's schedule rows that are open now: its own, and those of its sponsors.
    int getCountOfCurrentType(const QString& type) const { return countOpen(type, false); }
    int getSponsorCountOfCurrentType(const QString& type) const { return countOpen(type, true); }

    /// The instance IDs of the group's ready sponsors whose period holds the start of today.
    std::vector<int> getAllAvailableSponsors(const QString& type) const;

private:
    int countOpen(const QString& type, bool sponsors) const;

    SqlConnection& connection;
    const Clock& clock;
};

} // namespace signage
