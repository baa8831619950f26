#pragma once

#include "graphics/tween/Timeline.h"

namespace signage {

class DoodleVideo;
class Random;
class SplitText;
class Visual;

/// What an effect is told about its step. Every effect gives the step's timeline, and applies its
/// start state to the target at once, so that an object waits off screen or unseen for its
/// entrance.
struct EffectStep {
    Seconds length;
    /// The x of the right-hand edge. It is in display pixels although targets are placed in design
    /// units, and existing doodles may rely on that.
    double displayWidth;
    Random& random;
};

namespace StandardAnimations {

Timeline FadeIn(Visual& target, const EffectStep& step);
Timeline FadeOut(Visual& target, const EffectStep& step);
Timeline ScrollInFromLeft(Visual& target, const EffectStep& step);
Timeline ScrollInFromRight(Visual& target, const EffectStep& step);
Timeline ScrollOutToLeft(Visual& target, const EffectStep& step);
Timeline ScrollOutToRight(Visual& target, const EffectStep& step);
Timeline fullScrollToLeft(Visual& target, const EffectStep& step);
Timeline Flash2(Visual& target, const EffectStep& step);
Timeline Pause(Visual& target, const EffectStep& step);
Timeline HideFor(Visual& target, const EffectStep& step);
Timeline disappear(Visual& target, const EffectStep& step);

Timeline PlayVideo(DoodleVideo& video);
Timeline PauseVideo(DoodleVideo& video);
Timeline StopVideo(DoodleVideo& video);

/// Stops and empties the timeline, and leaves the target sharp, in its normal size and visible.
void ResetAnimation(Visual& target, Timeline& timeline);

/// Fades out and in again `cycles` times within `length`.
Timeline flash(Visual& target, Seconds length, int cycles);

} // namespace StandardAnimations

namespace PaidObjectAnimations {

Timeline BlurIn(Visual& target, const EffectStep& step);
Timeline BlurOut(Visual& target, const EffectStep& step);
Timeline BlurInFromHidden(Visual& target, const EffectStep& step);
Timeline BlurOutToHidden(Visual& target, const EffectStep& step);
Timeline SpinClockwise(Visual& target, const EffectStep& step);
Timeline SpinCounterClockwise(Visual& target, const EffectStep& step);
Timeline ScaleOut(Visual& target, const EffectStep& step);
Timeline Jiggle4(Visual& target, const EffectStep& step);
Timeline Jiggle6(Visual& target, const EffectStep& step);
Timeline Jiggle8(Visual& target, const EffectStep& step);
Timeline Flash4(Visual& target, const EffectStep& step);
Timeline Flash6(Visual& target, const EffectStep& step);
Timeline Flash8(Visual& target, const EffectStep& step);
Timeline FallInFromTop(Visual& target, const EffectStep& step);
Timeline ScrollFadeInFromLeft(Visual& target, const EffectStep& step);
Timeline ScrollFadeInFromRight(Visual& target, const EffectStep& step);
Timeline ScrollFadeOutToLeft(Visual& target, const EffectStep& step);
Timeline ScrollFadeOutToRight(Visual& target, const EffectStep& step);
Timeline TintObjectToRandomColor(Visual& target, const EffectStep& step);
Timeline SkewInFromLeft(Visual& target, const EffectStep& step);
Timeline SkewInFromRight(Visual& target, const EffectStep& step);
Timeline LargeZoomInFromLeftAndBounce(Visual& target, const EffectStep& step);
Timeline LargeZoomInFromRightAndBounce(Visual& target, const EffectStep& step);

/// Any 24-bit colour but pure white.
unsigned randomColour(Random& random);

/// Goes to a full tint and back, taking `eachWay` twice.
Timeline tintAndBack(Visual& target, unsigned colour, Seconds eachWay);

} // namespace PaidObjectAnimations

/// These move the pieces one by one. On a text without pieces they take no time.
namespace PaidTextAnimations {

Timeline ScaleandSpinText(SplitText& text, const EffectStep& step);
Timeline TypeWriter(SplitText& text, const EffectStep& step);
Timeline FadeInBySplitType(SplitText& text, const EffectStep& step);
Timeline FadeOutBySplitType(SplitText& text, const EffectStep& step);
Timeline LightBar(SplitText& text, const EffectStep& step);
Timeline LightBarRandomColor(SplitText& text, const EffectStep& step);

} // namespace PaidTextAnimations

} // namespace signage
