#pragma once

#include "core/Animation.h"
#include "graphics/tween/FrameDriver.h"
#include "screen/doodle/IAnimates.h"
#include "screen/effects/AnimationBuilder.h"
#include "screen/effects/Effects.h"

namespace signage {

/// The first opening wait, or else one of no length; the first entrance; all other steps as they
/// are listed; the first exit. No steps give no steps.
std::vector<Animation> inPlayingOrder(std::vector<Animation> steps);

/// A view that plays an asset's steps.
template <typename View>
class Animated : public View, public IAnimates {
public:
    using View::View;

    std::shared_ptr<Timeline> prepareAnimation(const AnimationBuilder& builder) override {
        timeline = std::make_shared<Timeline>();
        if (!animations.empty())
            timeline->append(builder.buildTimeline(inPlayingOrder(animations), makeTarget()));
        return timeline;
    }

    void animate(FrameDriver& frames) override {
        if (timeline)
            frames.play(timeline);
    }

    void stopAnimation() override {
        if (timeline)
            StandardAnimations::ResetAnimation(*this, *timeline);
    }

    std::vector<Animation> animations;

protected:
    /// What the steps act on.
    virtual Visual& makeTarget() { return *this; }

    std::shared_ptr<Timeline> timeline;
};

} // namespace signage
