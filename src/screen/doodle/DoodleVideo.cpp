/*
 * Sets up a doodle's video, with the source set last, so that the signals, the box, autoplay and
 * looping are all in place before loading begins.
 */
#include "screen/doodle/DoodleVideo.h"

#include "screen/doodle/AssetStyle.h"

namespace signage {

DoodleVideo::DoodleVideo(const GraphicsContext& context, const DoodleAsset& asset,
                         const QString& file, Visual* parent, const std::function<void()>& settled)
    : Animated(context, parent), videoRepeats(asset.videoRepeats),
      videoAutoPlay(asset.videoAutoPlay), onFirstFrame(firstFrame.connect(settled)),
      onFailure(failed.connect([this, settled] {
          setSource({});
          settled();
      })) {
    placeInBox(*this, asset);
    animations = asset.animations;
    // Values other than 0 and 1 take effect only through a "playvideo" step.
    setAutoPlay(videoAutoPlay == 1);
    setLooping(videoRepeats == 1);
    setSource(file);
}

void DoodleVideo::playVideo() {
    // A videoRepeats of 2, for example, did not loop after loading but does from here on.
    setLooping(videoRepeats != 0);
    if (videoAutoPlay != 0)
        play();
}

} // namespace signage
