/*
 * Keeps one running total of milliseconds, which adjustedLength pays off by shortening items while
 * it is positive and lengthening them while it is negative.
 */
#include "playback/CatchUp.h"

#include "playback/DoodleRules.h"

#include <algorithm>
#include <cmath>

namespace signage {

bool CatchUp::appliesTo(const Media& media, bool firstOfPackage) {
    return media.mediaType == "image" ||
           (firstOfPackage && media.mediaType == "doodle" && doodleVersion(media) >= 3);
}

double CatchUp::adjustedLength(double length, double maxCatchUpPercent) {
    const double share = maxCatchUpPercent > 0 ? std::min(maxCatchUpPercent, 1.0) : 0;
    // With 3000 owed, a length of 10000 and a share of 0.2, the cut is 2000, so 1000 stays owed. A
    // negative account passes through std::min whole, so stretching has no such limit.
    const double cut = std::min(playLengthOffset, length > 0 ? length * share : 0);
    playLengthOffset -= cut;
    return length - cut;
}

void CatchUp::addDeviation(double scheduled, Millis played) {
    const double deviation = static_cast<double>(played.count()) - scheduled;
    if (std::abs(deviation) <= scheduled / 2)
        add(deviation);
}

void CatchUp::addLateness(Millis lateness) {
    add(static_cast<double>(lateness.count()));
}

void CatchUp::add(double amount) {
    constexpr double oneHour = 3'600'000;
    playLengthOffset = std::clamp(playLengthOffset + amount, -oneHour, oneHour);
}

} // namespace signage
