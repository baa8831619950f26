#pragma once

#include "graphics/text/TextField.h"
#include "graphics/tween/SplitText.h"
#include "screen/doodle/Animated.h"

namespace signage {

struct DoodleAsset;

/// A doodle's plain or live text. With steps it is seen through a split copy, which keeps the text
/// of the moment at which the timeline was built.
class DoodleText final : public Animated<TextField> {
public:
    /// Takes the record's place and look, but not yet a text.
    DoodleText(const GraphicsContext& context, const DoodleAsset& asset, double sharpness,
               Visual* parent);

    void animate(FrameDriver& frames) override;
    void stopAnimation() override;

    /// True from the start of a timeline that takes time until `stopAnimation`.
    bool animating() const { return started; }

    /// "time", "date" or "temp" for a live text.
    QString dynamicTextType;
    /// The date pattern, or the temperature unit.
    QString dynamicTextFormat;

private:
    Visual& makeTarget() override;

    TextUnit textSplitType;
    std::unique_ptr<SplitText> splitCopy;
    bool started = false;
};

} // namespace signage
