#include "screen/effects/AnimationBuilder.h"

#include "core/Animation.h"
#include "graphics/tween/SplitText.h"
#include "screen/doodle/DoodleVideo.h"
#include "screen/effects/Effects.h"

#include <variant>

namespace signage {

namespace {

using namespace StandardAnimations;
using namespace PaidObjectAnimations;
using namespace PaidTextAnimations;

using ObjectEffect = Timeline (*)(Visual&, const EffectStep&);
using VideoEffect = Timeline (*)(DoodleVideo&);
using TextEffect = Timeline (*)(SplitText&, const EffectStep&);

/// An effect's signature says which targets it applies to.
struct Effect {
    const char* identifier;
    std::variant<ObjectEffect, VideoEffect, TextEffect> build;
};

constexpr Effect catalogue[] = {
    {"fadein", FadeIn},
    {"fadeout", FadeOut},
    {"scrollinfromleft", ScrollInFromLeft},
    {"scrollinfromright", ScrollInFromRight},
    {"scrollouttoleft", ScrollOutToLeft},
    {"scrollouttoright", ScrollOutToRight},
    {"flash", Flash2},
    {"hold", Pause},
    {"delay", HideFor},
    {"scrollautoleft", fullScrollToLeft},
    {"disappear", disappear},

    {"playvideo", PlayVideo},
    {"pausevideo", PauseVideo},
    {"stopvideo", StopVideo},

    {"blurin", BlurIn},
    {"blurout", BlurOut},
    {"spinclockwise", SpinClockwise},
    {"spincounterclockwise", SpinCounterClockwise},
    {"scaleout", ScaleOut},
    {"jiggle4", Jiggle4},
    {"jiggle6", Jiggle6},
    {"jiggle8", Jiggle8},
    {"flash4", Flash4},
    {"flash6", Flash6},
    {"flash8", Flash8},
    {"blurinfromhidden", BlurInFromHidden},
    {"blurouttohidden", BlurOutToHidden},
    {"fallinfromtop", FallInFromTop},
    {"fadeinfromleft", ScrollFadeInFromLeft},
    {"fadeinfromright", ScrollFadeInFromRight},
    {"fadeouttoleft", ScrollFadeOutToLeft},
    {"fadeouttoright", ScrollFadeOutToRight},
    {"tintrandomcolor", TintObjectToRandomColor},
    {"skewinfromleft", SkewInFromLeft},
    {"skewinfromright", SkewInFromRight},
    {"zoombouncefromleft", LargeZoomInFromLeftAndBounce},
    {"zoombouncefromright", LargeZoomInFromRightAndBounce},

    {"scaleandspintext", ScaleandSpinText},
    {"typewriter", TypeWriter},
    {"fadeinbysplittype", FadeInBySplitType},
    {"fadeoutbysplittype", FadeOutBySplitType},
    {"lightbar", LightBar},
    {"lightbarrandomcolor", LightBarRandomColor},
};

std::optional<Timeline> build(ObjectEffect effect, Visual& target, const EffectStep& step) {
    return effect(target, step);
}

std::optional<Timeline> build(VideoEffect effect, Visual& target, const EffectStep&) {
    auto* video = dynamic_cast<DoodleVideo*>(&target);
    return video ? std::optional(effect(*video)) : std::nullopt;
}

std::optional<Timeline> build(TextEffect effect, Visual& target, const EffectStep& step) {
    auto* text = dynamic_cast<SplitText*>(&target);
    return text ? std::optional(effect(*text, step)) : std::nullopt;
}

} // namespace

Timeline AnimationBuilder::buildTimeline(const std::vector<Animation>& steps,
                                         Visual& target) const {
    Timeline master;
    for (const Animation& step : steps)
        searchForAnimation(step.identifier.value_or(""), target, master, step.playLength);
    return master;
}

bool AnimationBuilder::searchForAnimation(const QString& identifier, Visual& target,
                                          Timeline& master, double duration) const {
    const auto effect = std::ranges::find(
        catalogue, identifier, [](const Effect& row) { return QLatin1String(row.identifier); });
    if (effect == std::end(catalogue))
        return false;

    const EffectStep step{Seconds(duration > 0 ? duration : 0), double(displayWidth), random};
    auto child = std::visit([&](auto each) { return build(each, target, step); }, effect->build);
    if (child)
        master.append(std::move(*child));
    return child.has_value();
}

} // namespace signage
