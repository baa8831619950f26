#include "screen/doodle/ActiveAsset.h"

#include "screen/doodle/DoodleImage.h"
#include "screen/doodle/DoodleVideo.h"
#include "screen/doodle/StaticObject.h"

namespace signage {

bool ActiveAsset::isMissing() const {
    if (const auto* image = as<DoodleImage>())
        return image->source().isEmpty() || image->source() == ImageView::blackImage;
    const auto* video = as<DoodleVideo>();
    return video && video->source().isEmpty();
}

bool ActiveAsset::isExpired() const {
    const auto* box = as<StaticObject>();
    return box && box->isExpired();
}

bool ActiveAsset::isLoading() const {
    if (const auto* image = as<DoodleImage>())
        return image->loading();
    const auto* video = as<DoodleVideo>();
    return video && video->loading();
}

void ActiveAsset::destroy() {
    // Someone may still hold the timeline, which must not outlive its target unemptied.
    if (auto* animated = as<IAnimates>())
        animated->stopAnimation();
    *this = {};
}

} // namespace signage
