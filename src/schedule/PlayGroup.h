#pragma once

#include "core/Observed.h"

#include <QString>

namespace signage {

/// One of the groups among which a "kav" display divides its time: a main group, or a slot that
/// holds one sponsor's schedule.
struct PlayGroup {
    /// Stands for the name when no group was chosen.
    static QString none() { return QStringLiteral("none"); }

    explicit PlayGroup(QString name) : name(std::move(name)) {}

    const QString name;
    PropertyChangeSignal propertyChange;
    /// How often the group was chosen, whether or not it then had something to play.
    Observed<int> playTally{propertyChange, "playTally"};
    /// Only ever grows.
    int backupPlayTally = 0;
    /// The group's part of all tallies less its share: negative while it is behind.
    Observed<double> percentageToGoal{propertyChange, "percentageToGoal"};
    bool active = false;
    /// The sponsor's schedule in a slot, and -1 for a main group.
    int scheduleID = -1;
    /// The choices in a row in which it was active and passed over.
    Observed<int> skips{propertyChange, "skips"};
    /// Its part of all tallies, such as "33%".
    Observed<QString> currentPercentage{propertyChange, "currentPercentage", "NA%"};

    QString visualPTG() const;

    /// Brings the two percentages up to date. `total` is the sum of all tallies, and above 0.
    void measure(double total, double share);
    void countChoice();

    /// Switches the group off and forgets its tally; the skips and the backup stay.
    void reset();
    void backupTallies();
    void restoreBackupTallies();
};

} // namespace signage
