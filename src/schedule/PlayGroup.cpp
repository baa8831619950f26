#include "schedule/PlayGroup.h"

#include "platform/Numbers.h"

namespace signage {

namespace {

// The tallies double with every transitory pie, so a day with many of them reaches the limit.
int cappedSum(int first, int second) {
    return first + std::min(second, std::numeric_limits<int>::max() - first);
}

} // namespace

QString PlayGroup::visualPTG() const {
    return numberText(percentageToGoal * 100) + '%';
}

void PlayGroup::measure(double total, double share) {
    const double part = playTally / total;
    percentageToGoal = part - share;
    currentPercentage = QString::number(toInt32(roundHalfUp(part * 100))) + '%';
}

void PlayGroup::countChoice() {
    playTally = cappedSum(playTally, 1);
}

void PlayGroup::reset() {
    playTally = 0;
    percentageToGoal = 0;
    active = false;
    currentPercentage = "NA%";
}

void PlayGroup::backupTallies() {
    backupPlayTally = cappedSum(backupPlayTally, playTally);
}

void PlayGroup::restoreBackupTallies() {
    playTally = cappedSum(playTally, backupPlayTally);
}

} // namespace signage
