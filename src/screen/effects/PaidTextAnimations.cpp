#include "graphics/tween/SplitText.h"
#include "graphics/tween/Tween.h"
#include "screen/effects/Effects.h"

namespace signage::PaidTextAnimations {

using namespace tween;
using enum Property;
using enum Ease;
using PaidObjectAnimations::randomColour;
using PaidObjectAnimations::tintAndBack;

namespace {

/// Gives each piece three tenths of `length`, or all of it to a single one, and spreads their
/// starts so that the last piece's share ends with `length`.
Timeline staggered(SplitText& text, Seconds length,
                   const std::function<Timeline(Visual& piece, Seconds share)>& make) {
    const std::vector<Visual*> pieces = text.pieces();
    const bool several = pieces.size() > 1;
    const Seconds share = several ? 0.3 * length : length;
    const Seconds interval = several ? (length - share) / (pieces.size() - 1) : Seconds(0);
    return stagger(pieces, interval, [&](Visual& piece) { return make(piece, share); });
}

} // namespace

Timeline ScaleandSpinText(SplitText& text, const EffectStep& step) {
    set(text, {{Opacity, 1}});
    return staggered(text, step.length, [](Visual& piece, Seconds share) -> Timeline {
        return {from(piece, {{Scale, 3}, {Rotation, 360}, {Opacity, 0}}, {share, QuintOut})};
    });
}

Timeline TypeWriter(SplitText& text, const EffectStep& step) {
    const std::vector<Visual*> pieces = text.pieces();
    Timeline timeline;
    for (Visual* piece : pieces) {
        const Seconds slot = step.length / pieces.size();
        timeline.append({fromTo(*piece, {{Scale, 3}, {Rotation, -180}, {Opacity, 0}},
                                {{Scale, 2}, {Rotation, 0}, {Opacity, 1}}, {0.2 * slot, QuadOut}),
                         to(*piece, {{Scale, 1}}, {0.8 * slot, ElasticOut})});
    }
    return timeline;
}

Timeline FadeInBySplitType(SplitText& text, const EffectStep& step) {
    return staggered(text, step.length, [](Visual& piece, Seconds share) -> Timeline {
        return {from(piece, {{Opacity, 0}}, {share, QuadOut})};
    });
}

Timeline FadeOutBySplitType(SplitText& text, const EffectStep& step) {
    return staggered(text, step.length, [](Visual& piece, Seconds share) -> Timeline {
        return {to(piece, {{Opacity, 0}}, {share, QuadOut})};
    });
}

Timeline LightBar(SplitText& text, const EffectStep& step) {
    return staggered(text, step.length, [](Visual& piece, Seconds share) {
        return tintAndBack(piece, 0xFFFFFF, share);
    });
}

Timeline LightBarRandomColor(SplitText& text, const EffectStep& step) {
    const unsigned colour = randomColour(step.random);
    return staggered(text, step.length, [colour](Visual& piece, Seconds share) {
        return tintAndBack(piece, colour, share / 2);
    });
}

} // namespace signage::PaidTextAnimations
