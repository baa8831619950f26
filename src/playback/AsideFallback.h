#pragma once

#include "platform/Time.h"

#include <optional>

namespace signage {

/// Tells the display loop when an item set aside plays after all. Once the loop has skipped what
/// is set aside or missing for a while with nothing else shown, all that the schedule offers now is
/// taken to be so, and the item plays as it would without the list, rather than leave the screen
/// dark. The loop cannot see the whole schedule at once: it meets one offer a tick.
class AsideFallback {
public:
    /// Forty ticks: longer than going round any but the largest schedule of offers that cannot
    /// play, a few times for packages that offer one media a turn, and no longer dark than that.
    static constexpr Millis patience = 2s;

    /// Whether the item set aside that the loop has come to plays; if not, it is skipped. `now` is
    /// on the monotonic clock.
    bool playsAt(Millis now) {
        if (!skippingSince)
            skippingSince = now;
        return now - *skippingSince >= patience;
    }

    /// An item that is not set aside was shown, or the schedule offered nothing at all.
    void reset() { skippingSince.reset(); }

private:
    std::optional<Millis> skippingSince;
};

} // namespace signage
