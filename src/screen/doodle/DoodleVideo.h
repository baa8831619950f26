#pragma once

#include "graphics/video/VideoView.h"
#include "screen/doodle/Animated.h"

namespace signage {

struct DoodleAsset;

/// A doodle's video, stretched to its record's box. When it cannot be played, its source becomes
/// empty.
class DoodleVideo final : public Animated<VideoView> {
public:
    /// `settled` is called when the first frame has arrived, and on a failure.
    DoodleVideo(const GraphicsContext& context, const DoodleAsset& asset, const QString& file,
                Visual* parent, const std::function<void()>& settled);

    /// Takes over the record's looping, and plays only when the record allows autoplay.
    void playVideo();
    void pauseVideo() { pause(); }
    void stopVideo() { stop(); }

private:
    int videoRepeats;
    int videoAutoPlay;
    Subscription onFirstFrame;
    Subscription onFailure;
};

} // namespace signage
