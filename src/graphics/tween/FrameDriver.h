#pragma once

#include "platform/Clock.h"

#include <memory>
#include <vector>

namespace signage {

class Timeline;

/// Plays timelines by the monotonic clock, all on the same frames: 60 a second while something
/// moves, and none while everything waits.
class FrameDriver {
public:
    explicit FrameDriver(Clock& clock);

    /// Applies the timeline's first moment at once and plays on until it ends, is cleared or is
    /// destroyed. Completion is always announced from a later frame, never from this call.
    void play(const std::shared_ptr<Timeline>& timeline);

    /// How many frames have run.
    std::int64_t frameCount() const { return frames; }

private:
    struct Playing {
        std::weak_ptr<Timeline> timeline;
        Millis started;
    };

    void runFrame();
    void scheduleFrame();

    Clock& clock;
    Timer timer;
    std::vector<Playing> playing;
    Millis lastFrame = -1ms;
    std::int64_t frames = 0;
};

} // namespace signage
