#pragma once

#include "schedule/Moment.h"

#include <span>

namespace signage {

class SqlConnection;

/// The share of the schedules that one selection draws from; by default all of them.
struct RotationScope {
    /// A play group, without its sponsors.
    std::optional<QString> group;
    /// Takes the place of the group as the filter, but not as the reach of a reset.
    std::optional<int> sponsorInstance;
};

/// A schedule row whose turn it is.
struct Candidate {
    int instanceID = 0;
    int packageID = 0;
    double loops = 0;
};

/// The turn-taking of the schedules at one moment. All its state is in the schedule table.
class Rotation {
public:
    Rotation(SqlConnection& connection, const Moment& moment, RotationScope scope = {})
        : connection(connection), moment(moment), scope(std::move(scope)) {}

    /// The next schedules that are open, due and unplayed, each once and lowest rank first. There
    /// may be more than it gives. This and `markPlayed` each read the whole table, hence the lists.
    std::vector<Candidate> candidates(int atMost) const;
    bool usedUp() const { return candidates(1).empty(); }

    void markPlayed(std::span<const Candidate> taken);

    /// Takes the schedule out of play until it is loaded or declared ready again.
    void disqualify(const Candidate& candidate);

    /// Both begin the next rotation. They differ only for a group: the first returns the turns of
    /// that group and moves every counter, the second returns every turn and moves the group's.
    void openingReset() { reset(scope.group, std::nullopt); }
    void rejectionReset() { reset(std::nullopt, scope.group); }

private:
    void reset(const std::optional<QString>& turnsOf, const std::optional<QString>& countersOf);

    SqlConnection& connection;
    Moment moment;
    RotationScope scope;
};

} // namespace signage
