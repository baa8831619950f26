/*
 * Sets up a text field from its record and tracks whether a timeline that takes time has begun;
 * LiveValues asks for this through animating() and leaves the text alone meanwhile.
 */
#include "screen/doodle/DoodleText.h"

#include "screen/doodle/AssetStyle.h"

namespace signage {

DoodleText::DoodleText(const GraphicsContext& context, const DoodleAsset& asset, double sharpness,
                       Visual* parent)
    : Animated(context, parent), textSplitType(textUnitNamed(textOf(asset.textSplitType))) {
    setAutoSize(true);
    setSharpness(sharpness);
    setPos(asset.x, asset.y);
    setGlow(outlineOf(asset));
    setFormat(textFormatOf(asset));
    animations = asset.animations;
}

void DoodleText::animate(FrameDriver& frames) {
    started = timeline && timeline->duration() > Seconds(0);
    // A timeline of no length is played too: its opening wait has hidden the text.
    Animated::animate(frames);
}

void DoodleText::stopAnimation() {
    Animated::stopAnimation();
    // The timeline has to stop first, because the copy destroyed here is the target that
    // makeTarget gave it.
    splitCopy.reset();
    started = false;
}

Visual& DoodleText::makeTarget() {
    splitCopy = std::make_unique<SplitText>(*this, textSplitType);
    return *splitCopy;
}

} // namespace signage
