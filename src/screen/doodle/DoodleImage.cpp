/*
 * Places and loads a doodle's picture; both outcome signals are connected before the source is
 * set, so that no result of the load is missed.
 */
#include "screen/doodle/DoodleImage.h"

#include "screen/doodle/AssetStyle.h"

namespace signage {

DoodleImage::DoodleImage(const GraphicsContext& context, const DoodleAsset& asset,
                         const QString& file, Visual* parent, const std::function<void()>& settled)
    : Animated(context, parent), onReady(ready.connect(settled)),
      onFailure(failed.connect([this] { setSource(blackImage); })) {
    placeInBox(*this, asset);
    animations = asset.animations;
    setSource(file);
}

} // namespace signage
