#pragma once

#include <memory>

namespace signage {

class AnimationBuilder;
class FrameDriver;
class Timeline;

/// A doodle object that carries a timeline.
class IAnimates {
public:
    virtual ~IAnimates() = default;

    /// Builds the master timeline, which applies the start states of its effects.
    virtual std::shared_ptr<Timeline> prepareAnimation(const AnimationBuilder& builder) = 0;

    /// Plays the master timeline, when there is one.
    virtual void animate(FrameDriver& frames) = 0;

    /// Stops and empties the master timeline, and resets the object.
    virtual void stopAnimation() = 0;
};

} // namespace signage
