#pragma once

#include "platform/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace signage {

class Properties;
class Timeline;

/// The completion state of one shown doodle. Once destroyed it no longer calls back.
class AnimationHandler {
public:
    explicit AnimationHandler(const Properties& properties) : properties(properties) {}
    AnimationHandler(const AnimationHandler&) = delete;
    AnimationHandler& operator=(const AnimationHandler&) = delete;

    /// Has `onComplete` called once, from a frame, when the last of the timelines has completed;
    /// without timelines, never. It may clear the doodle and destroy this handler.
    void prepareHandler(const std::vector<std::shared_ptr<Timeline>>& masterTimelines,
                        std::function<void()> onComplete);

    /// True: the doodle ends by its play length. False: as soon as it is complete.
    bool completionBasedOnTime = false;

    /// True once every timeline has completed, and from the start for a doodle that is not drawn.
    bool animatedDoodleComplete = false;

private:
    void timelineCompleted();

    const Properties& properties;
    std::function<void()> stopPreviewFunction;
    std::vector<Subscription> listeners;
    std::size_t unfinished = 0;
};

} // namespace signage
