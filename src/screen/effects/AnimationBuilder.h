#pragma once

#include "graphics/tween/Timeline.h"

#include <QString>

#include <vector>

namespace signage {

struct Animation;
class Random;
class Visual;

/// Turns an object's steps into one timeline, by way of the catalogue of named effects.
class AnimationBuilder {
public:
    AnimationBuilder(int displayWidth, Random& random)
        : displayWidth(displayWidth), random(random) {}

    /// The steps one after another, in the order given.
    Timeline buildTimeline(const std::vector<Animation>& steps, Visual& target) const;

    /// Appends the effect of exactly that name to `master`. False, and nothing is appended, when
    /// there is none for this kind of target. A duration that is negative or not a number is 0.
    bool searchForAnimation(const QString& identifier, Visual& target, Timeline& master,
                            double duration) const;

private:
    int displayWidth;
    Random& random;
};

} // namespace signage
