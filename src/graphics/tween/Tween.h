#pragma once

#include "graphics/tween/Timeline.h"

#include <vector>

namespace signage {
class Visual;
}

/// Changes of a visual's properties, for timelines. The visual must outlive the changes.
namespace signage::tween {

/// `Tint` is the amount of the tint; its colour is left as it is.
enum class Property { X, Y, Opacity, Rotation, Scale, Blur, Skew, Tint };

enum class Ease { Linear, QuadOut, QuartOut, QuintOut, BounceOut, ElasticOut };

struct Value {
    Property property;
    double value;
};
using Values = std::vector<Value>;

struct Motion {
    Seconds length;
    Ease ease = Ease::Linear;
    /// Returns along the same curve, which doubles the time.
    bool thereAndBack = false;
};

double get(const Visual& target, Property property);
void set(Visual& target, const Values& values);

/// Moves from whatever the target holds when the change begins. A rotation sets out from its
/// orientation, not counting whole turns, so that a spin may follow a spin.
Timeline::Change to(Visual& target, Values values, Motion motion);

/// Applies `values` now; the change moves back to what the target held before.
Timeline::Change from(Visual& target, Values values, Motion motion);

/// Applies `start` now; the change moves from there to `end`, which names the same properties in
/// the same order.
Timeline::Change fromTo(Visual& target, Values start, Values end, Motion motion);

/// One timeline for each target, each starting `interval` after the one before.
Timeline stagger(const std::vector<Visual*>& targets, Seconds interval,
                 const std::function<Timeline(Visual&)>& make);

} // namespace signage::tween
