#include "graphics/tween/Tween.h"
#include "screen/doodle/DoodleVideo.h"
#include "screen/effects/Effects.h"

namespace signage::StandardAnimations {

using namespace tween;
using enum Property;
using enum Ease;

namespace {

Timeline afterAMoment(std::function<void()> action) {
    return {{.length = Seconds(0.01)}, {.begin = std::move(action)}};
}

} // namespace

Timeline FadeIn(Visual& target, const EffectStep& step) {
    set(target, {{Opacity, 0}});
    return {to(target, {{Opacity, 1}}, {step.length, QuadOut})};
}

Timeline FadeOut(Visual& target, const EffectStep& step) {
    return {to(target, {{Opacity, 0}}, {step.length, QuadOut})};
}

Timeline ScrollInFromLeft(Visual& target, const EffectStep& step) {
    return {from(target, {{X, -target.width()}}, {step.length})};
}

Timeline ScrollInFromRight(Visual& target, const EffectStep& step) {
    return {from(target, {{X, step.displayWidth}}, {step.length})};
}

Timeline ScrollOutToLeft(Visual& target, const EffectStep& step) {
    return {to(target, {{X, -target.width()}}, {step.length})};
}

Timeline ScrollOutToRight(Visual& target, const EffectStep& step) {
    return {to(target, {{X, step.displayWidth}}, {step.length})};
}

Timeline fullScrollToLeft(Visual& target, const EffectStep& step) {
    return {fromTo(target, {{X, step.displayWidth}}, {{X, -target.width()}}, {step.length})};
}

Timeline Flash2(Visual& target, const EffectStep& step) {
    return flash(target, step.length, 2);
}

Timeline Pause(Visual&, const EffectStep& step) {
    return {{.length = step.length}};
}

Timeline HideFor(Visual& target, const EffectStep& step) {
    target.hide();
    return {{.length = step.length, .begin = [&target] { target.hide(); }},
            {.begin = [&target] { target.show(); }}};
}

Timeline disappear(Visual& target, const EffectStep&) {
    return afterAMoment([&target] { target.hide(); });
}

Timeline PlayVideo(DoodleVideo& video) {
    return afterAMoment([&video] { video.playVideo(); });
}

Timeline PauseVideo(DoodleVideo& video) {
    return afterAMoment([&video] { video.pauseVideo(); });
}

Timeline StopVideo(DoodleVideo& video) {
    return afterAMoment([&video] { video.stopVideo(); });
}

void ResetAnimation(Visual& target, Timeline& timeline) {
    timeline.clear();
    set(target, {{Blur, 0}, {Scale, 1}});
    target.show();
}

Timeline flash(Visual& target, Seconds length, int cycles) {
    const Motion half{length / (2 * cycles)};
    Timeline timeline;
    for (int cycle = 0; cycle < cycles; ++cycle)
        timeline.append({to(target, {{Opacity, 0}}, half), to(target, {{Opacity, 1}}, half)});
    return timeline;
}

} // namespace signage::StandardAnimations
