#include "screen/doodle/AnimationHandler.h"

#include "core/Properties.h"
#include "graphics/tween/Timeline.h"

#include <utility>

namespace signage {

void AnimationHandler::prepareHandler(const std::vector<std::shared_ptr<Timeline>>& masterTimelines,
                                      std::function<void()> onComplete) {
    completionBasedOnTime = true;
    stopPreviewFunction = std::move(onComplete);
    unfinished = masterTimelines.size();
    listeners.clear();
    if (!properties.smartAnimations)
        return;
    for (const auto& timeline : masterTimelines)
        listeners.push_back(timeline->completed.connect([this] { timelineCompleted(); }));
}

void AnimationHandler::timelineCompleted() {
    if (--unfinished > 0)
        return;
    animatedDoodleComplete = true;
    listeners.clear();
    if (const auto callBack = std::exchange(stopPreviewFunction, nullptr))
        callBack();
}

} // namespace signage
