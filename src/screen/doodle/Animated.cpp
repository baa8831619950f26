#include "screen/doodle/Animated.h"

#include <algorithm>

namespace signage {

namespace {

constexpr int openingWait = -1;
constexpr int entrance = 1;
constexpr int exit = 2;

} // namespace

std::vector<Animation> inPlayingOrder(std::vector<Animation> steps) {
    const auto firstOf = [&](int category) {
        return std::ranges::find(steps, category, &Animation::category);
    };
    if (!steps.empty() && firstOf(openingWait) == steps.end())
        steps.push_back(Animation::produceBlankHideEffect());
    if (const auto step = firstOf(exit); step != steps.end())
        std::rotate(step, step + 1, steps.end());
    for (const int category : {entrance, openingWait}) {
        if (const auto step = firstOf(category); step != steps.end())
            std::rotate(steps.begin(), step, step + 1);
    }
    return steps;
}

} // namespace signage
