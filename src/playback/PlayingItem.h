#pragma once

#include "platform/Time.h"

namespace signage {

/// The item on screen, as far as its end depends on it.
struct PlayingItem {
    /// How long a video may run on past its end time.
    static constexpr Millis videoGrace = 3s;

    Instant start;
    /// In milliseconds.
    double scheduledLength = 0;
    /// The end time, which catching up may have moved.
    Instant adExpires;
    bool playLengthOffsetUsed = false;
    bool playingVideo = false;
    bool videoComplete = false;
    /// The loop was halted while it was on screen.
    bool takenOff = false;

    /// An item ends once its end time has passed, and when the clock goes back to before its start.
    /// With `holdFullVideo` a video ends with its completion instead, early or within the grace.
    bool hasEnded(Instant now, bool holdFullVideo, bool videoRuns) const {
        if (now < start || videoComplete)
            return true;
        const bool runsOn = playingVideo && holdFullVideo && videoRuns;
        return adExpires + (runsOn ? videoGrace : 0ms) < now;
    }
};

} // namespace signage
