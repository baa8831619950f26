#pragma once

#include "graphics/ImageView.h"
#include "screen/doodle/Animated.h"

namespace signage {

struct DoodleAsset;

/// A doodle's picture, stretched to its record's box. When it cannot be loaded, its source becomes
/// the black picture.
class DoodleImage final : public Animated<ImageView> {
public:
    /// `settled` is called when the picture has arrived.
    DoodleImage(const GraphicsContext& context, const DoodleAsset& asset, const QString& file,
                Visual* parent, const std::function<void()>& settled);

private:
    Subscription onReady;
    Subscription onFailure;
};

} // namespace signage
