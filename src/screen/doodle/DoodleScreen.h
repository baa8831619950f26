#pragma once

#include "graphics/Group.h"
#include "graphics/text/TextField.h"
#include "graphics/tween/FrameDriver.h"
#include "screen/doodle/ActiveAsset.h"
#include "screen/doodle/AnimationHandler.h"
#include "screen/doodle/LiveValues.h"

namespace signage {

struct Media;
class Random;

/// The layer on which composed screens are built from their records, stretched from their design
/// size to the display and animated.
class DoodleScreen : public Group {
public:
    DoodleScreen(const GraphicsContext& context, Random& random, Visual* parent = nullptr);

    /// Call it once, before the first show or clear.
    void initializeCoreReferences(FeedSource feedSource, Properties& properties);

    /// The display size.
    void setDimensions(int width, int height);

    /// Builds the assets, the first at the bottom, on top of whatever the layer holds, and starts
    /// the timelines of all objects. With `reuse`, only assets whose timeline length is 0 are
    /// built. When there are no assets, or the file of an image or video is missing, nothing
    /// changes and the handler is complete and not timed.
    std::unique_ptr<AnimationHandler> showDoodle(const std::vector<DoodleAsset>& assets,
                                                 const Media& media,
                                                 std::function<void()> onComplete,
                                                 bool reuse = false);

    /// As `showDoodle`, for a doodle that follows itself: the layer ends up with exactly one object
    /// per asset, in order. Still layers that are unchanged and sound stay, so that a ticker or a
    /// looping video runs on; everything else is destroyed and built anew. When a file is missing,
    /// the layer is cleared.
    std::unique_ptr<AnimationHandler> showDoodleAgain(const std::vector<DoodleAsset>& assets,
                                                      const Media& media,
                                                      std::function<void()> onComplete);

    /// Destroys every object. It may be called from the completion call-back.
    void clearDoodleScreen();

    /// Refreshes the feed boxes that are due and the live texts that are not animating.
    void refreshDoodleScreen();

    /// In stacking order, from the bottom.
    const std::vector<ActiveAsset>& getDoodleAssets() const { return doodleAssets; }
    int getNumberOfDoodleAssets() const { return static_cast<int>(doodleAssets.size()); }

    /// A position outside the list does nothing.
    void destroyDoodleAsset(int position);

    /// The size of the wide sample by which a live text is centred.
    QSizeF getMaxDynamicTextSize(const DoodleText& text) const;

    /// True while an image or video on the layer still waits for its first picture.
    bool loading() const;

    /// The last of those pictures has arrived or failed. It comes from the event loop, and not at
    /// all for a doodle that is not `loading` once shown.
    Signal<> loaded;

    /// False where `showDoodle` would refuse the assets: there are none, or the file of an image
    /// or video among them is missing.
    bool canShow(const std::vector<DoodleAsset>& assets) const;

private:
    std::unique_ptr<AnimationHandler> refuse();
    QSizeF designSizeOf(const Media& media) const;
    void stretchToDisplay(const Media& media);
    std::unique_ptr<AnimationHandler> start(std::function<void()> onComplete);

    ActiveAsset build(const DoodleAsset& record, const Media& media);
    std::unique_ptr<Visual> buildText(const DoodleAsset& asset, Visual& holder);
    std::unique_ptr<Visual> buildObject(const DoodleAsset& asset, const Media& media);

    GraphicsContext context;
    Random& random;
    Properties* playerProperties = nullptr;
    std::optional<LiveValues> liveValues;
    FrameDriver frames;
    TextField calcBox;
    std::vector<ActiveAsset> doodleAssets;
};

} // namespace signage
