#include "graphics/tween/FrameDriver.h"

#include "graphics/tween/Timeline.h"

#include <algorithm>
#include <cmath>

namespace signage {

namespace {

using Frames = std::chrono::duration<std::int64_t, std::ratio<1, 60>>;

/// Frames keep to a fixed grid, so that whole-millisecond timers still average 60 a second.
Millis firstFrameFrom(Millis time) {
    return std::chrono::floor<Millis>(std::chrono::ceil<Frames>(time));
}

} // namespace

FrameDriver::FrameDriver(Clock& clock) : clock(clock), timer(clock, 0ms, [this] { runFrame(); }) {}

void FrameDriver::play(const std::shared_ptr<Timeline>& timeline) {
    std::erase_if(playing, [&](const Playing& entry) {
        return entry.timeline.expired() || entry.timeline.lock() == timeline;
    });
    playing.push_back({timeline, clock.elapsed()});
    timeline->advanceTo(Seconds(0));
    scheduleFrame();
}

void FrameDriver::runFrame() {
    lastFrame = clock.elapsed();
    ++frames;

    // A copy, since a timeline's calls may start others.
    for (const Playing& entry : std::vector(playing)) {
        if (const auto timeline = entry.timeline.lock())
            timeline->advanceTo(lastFrame - entry.started);
    }

    std::vector<std::weak_ptr<Timeline>> ended;
    std::erase_if(playing, [&](const Playing& entry) {
        const auto timeline = entry.timeline.lock();
        if (timeline && timeline->nextActivity())
            return false;
        ended.push_back(timeline);
        return true;
    });
    scheduleFrame();

    // Last, and from locals only: a listener may destroy any timeline, and this driver too.
    for (const auto& weak : ended) {
        if (const auto timeline = weak.lock(); timeline && !timeline->wasCleared())
            timeline->completed();
    }
}

void FrameDriver::scheduleFrame() {
    Millis due = Millis::max();
    for (const Playing& entry : playing) {
        if (const auto timeline = entry.timeline.lock()) {
            const Seconds next = timeline->nextActivity().value_or(Seconds(0));
            due = std::min(due, entry.started + toMillis(std::ceil(next.count() * 1000)));
        }
    }
    if (due == Millis::max())
        timer.stop();
    else
        timer.restart(firstFrameFrom(std::max(due, lastFrame + 1ms)) - clock.elapsed());
}

} // namespace signage
