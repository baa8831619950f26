#include "graphics/Visual.h"
#include "graphics/tween/Tween.h"
#include "platform/Random.h"
#include "screen/effects/Effects.h"

namespace signage::PaidObjectAnimations {

using namespace tween;
using enum Property;
using enum Ease;
using StandardAnimations::flash;

namespace {

constexpr double fullBlur = 10;
constexpr double jiggleAngle = 40;
constexpr double skewAngle = 50;
constexpr double zoom = 3;

Timeline jiggle(Visual& target, Seconds length, int turns) {
    const Motion each{length / turns};
    Timeline timeline;
    for (int turn = 1; turn < turns; ++turn)
        timeline.append({to(target, {{Rotation, turn % 2 ? jiggleAngle : -jiggleAngle}}, each)});
    timeline.append({to(target, {{Rotation, 0}}, each)});
    return timeline;
}

Timeline skewIn(Visual& target, Seconds length, double startX) {
    const Motion half{length / 2, BounceOut};
    set(target, {{Skew, skewAngle}});
    return {from(target, {{X, startX}}, half), to(target, {{Skew, 0}}, half)};
}

/// `leftEdge` is where the enlarged target's left edge starts. Scaling leaves x alone, so that edge
/// lies one normal width to the left of x.
Timeline zoomIn(Visual& target, Seconds length, double leftEdge) {
    const Values restingPlace{{X, target.x()}, {Y, target.y()}};
    set(target, {{Scale, zoom}, {X, leftEdge + target.width() * (zoom - 1) / 2}});
    return {to(target, restingPlace, {length / 4, QuartOut}),
            to(target, {{Scale, 1}}, {length * 3 / 4, BounceOut})};
}

} // namespace

Timeline BlurIn(Visual& target, const EffectStep& step) {
    return {from(target, {{Blur, fullBlur}}, {step.length, QuadOut})};
}

Timeline BlurOut(Visual& target, const EffectStep& step) {
    return {to(target, {{Blur, fullBlur}}, {step.length, QuadOut})};
}

Timeline BlurInFromHidden(Visual& target, const EffectStep& step) {
    return {fromTo(target, {{Blur, fullBlur}, {Opacity, 0}}, {{Blur, 0}, {Opacity, 1}},
                   {step.length, QuadOut})};
}

Timeline BlurOutToHidden(Visual& target, const EffectStep& step) {
    return {to(target, {{Blur, fullBlur}, {Opacity, 0}}, {step.length, QuadOut})};
}

Timeline SpinClockwise(Visual& target, const EffectStep& step) {
    return {to(target, {{Rotation, 360}}, {step.length})};
}

Timeline SpinCounterClockwise(Visual& target, const EffectStep& step) {
    return {to(target, {{Rotation, -360}}, {step.length})};
}

Timeline ScaleOut(Visual& target, const EffectStep& step) {
    return {to(target, {{Scale, zoom}}, {.length = step.length / 2, .thereAndBack = true})};
}

Timeline Jiggle4(Visual& target, const EffectStep& step) {
    return jiggle(target, step.length, 4);
}

Timeline Jiggle6(Visual& target, const EffectStep& step) {
    return jiggle(target, step.length, 6);
}

Timeline Jiggle8(Visual& target, const EffectStep& step) {
    return jiggle(target, step.length, 8);
}

Timeline Flash4(Visual& target, const EffectStep& step) {
    return flash(target, step.length, 4);
}

Timeline Flash6(Visual& target, const EffectStep& step) {
    return flash(target, step.length, 6);
}

Timeline Flash8(Visual& target, const EffectStep& step) {
    return flash(target, step.length, 8);
}

Timeline FallInFromTop(Visual& target, const EffectStep& step) {
    return {from(target, {{Y, -target.height()}}, {step.length, BounceOut})};
}

Timeline ScrollFadeInFromLeft(Visual& target, const EffectStep& step) {
    return {from(target, {{X, -target.width()}, {Opacity, 0}}, {step.length})};
}

Timeline ScrollFadeInFromRight(Visual& target, const EffectStep& step) {
    return {from(target, {{X, step.displayWidth}, {Opacity, 0}}, {step.length})};
}

Timeline ScrollFadeOutToLeft(Visual& target, const EffectStep& step) {
    return {to(target, {{X, -target.width()}, {Opacity, 0}}, {step.length})};
}

Timeline ScrollFadeOutToRight(Visual& target, const EffectStep& step) {
    return {to(target, {{X, step.displayWidth}, {Opacity, 0}}, {step.length})};
}

Timeline TintObjectToRandomColor(Visual& target, const EffectStep& step) {
    return tintAndBack(target, randomColour(step.random), step.length);
}

Timeline SkewInFromLeft(Visual& target, const EffectStep& step) {
    return skewIn(target, step.length, -target.width());
}

Timeline SkewInFromRight(Visual& target, const EffectStep& step) {
    return skewIn(target, step.length, step.displayWidth);
}

Timeline LargeZoomInFromLeftAndBounce(Visual& target, const EffectStep& step) {
    return zoomIn(target, step.length, -zoom * target.width());
}

Timeline LargeZoomInFromRightAndBounce(Visual& target, const EffectStep& step) {
    return zoomIn(target, step.length, step.displayWidth);
}

unsigned randomColour(Random& random) {
    return random.between(0, 0xFFFFFF - 1);
}

Timeline tintAndBack(Visual& target, unsigned colour, Seconds eachWay) {
    return {{.begin =
                 [&target, colour] {
                     target.setTint({colour, 0});
                 }},
            to(target, {{Property::Tint, 1}}, {eachWay, QuadOut, true})};
}

} // namespace signage::PaidObjectAnimations
