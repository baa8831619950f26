#pragma once

#include "platform/Time.h"

namespace signage {

struct Media;

/// Keeps account of how far the schedule runs late or early, and evens that out on items whose
/// length can be changed. All amounts are in milliseconds.
class CatchUp {
public:
    /// Images can be stretched and cut, and so can a newer doodle that opens its package.
    static bool appliesTo(const Media& media, bool firstOfPackage);

    /// How long an item scheduled for `length` is to play. At most the share `maxCatchUpPercent`
    /// of it is cut; what is evened out is taken off the account.
    double adjustedLength(double length, double maxCatchUpPercent);

    /// For an item that kept its scheduled length. A deviation of more than half that length is
    /// taken for a disturbance and left out.
    void addDeviation(double scheduled, Millis played);

    /// For an item of adjusted length, by how much it missed its end.
    void addLateness(Millis lateness);

    void reset() { playLengthOffset = 0; }

private:
    void add(double amount);

    /// Positive while the schedule runs late.
    double playLengthOffset = 0;
};

} // namespace signage
