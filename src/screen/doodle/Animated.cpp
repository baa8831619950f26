#include "screen/doodle/Animated.h"

#include <algorithm>

namespace signage {

namespace {

enum Category { OpeningWait = -1, Entrance = 1, Exit = 2 };

std::optional<Animation> takeFirst(std::vector<Animation>& steps, Category category) {
    const auto found = std::ranges::find(steps, int(category), &Animation::category);
    if (found == steps.end())
        return std::nullopt;
    Animation step = std::move(*found);
    steps.erase(found);
    return step;
}

} // namespace

std::vector<Animation> inPlayingOrder(std::vector<Animation> steps) {
    if (steps.empty())
        return steps;
    const Animation wait =
        takeFirst(steps, OpeningWait).value_or(Animation::produceBlankHideEffect());
    if (const auto entrance = takeFirst(steps, Entrance))
        steps.insert(steps.begin(), *entrance);
    if (const auto exit = takeFirst(steps, Exit))
        steps.push_back(*exit);
    steps.insert(steps.begin(), wait);
    return steps;
}

} // namespace signage
