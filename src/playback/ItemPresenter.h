#pragma once

#include "core/Media.h"
#include "platform/Signal.h"
#include "playback/TextOverlay.h"

namespace signage {

class AnimationHandler;
class Clock;
class DoodleScreen;
class ImageView;
class VideoView;

/// Puts items on the layers of the screen and publishes which one is there. The window keeps the
/// outgoing picture until the incoming item has its own.
class ItemPresenter {
public:
    struct Callbacks {
        std::function<QString()> currentTempF;
        /// The video layer has played to its end.
        std::function<void()> videoCompleted;
        /// The timelines of the doodle on screen have all completed.
        std::function<void()> doodleCompleted;
    };

    ItemPresenter(const Clock& clock, DisplayObjects& displayObjects, Properties& properties,
                  Callbacks callbacks);
    ~ItemPresenter();

    void displayMedia(const Media& media, const MediaPackage& package);

    /// Brings live texts and feed boxes up to date.
    void refreshDoodle();
    void refreshOverlay(Instant now) { overlay.refresh(now); }
    void hideOverlay() { overlay.hide(); }

    /// Empties every layer. The window keeps its picture for a moment, in case an item follows.
    void clearScreen();

    /// Empties every layer and the window at once.
    void clearForAlert();

    /// The layers stay as they are, but the next item is no longer taken to follow on from them.
    void forgetMedia();

    /// Publishes five pixels of the image layer, by which the server can tell a stuck picture.
    void samplePixels();

    bool videoPlaying() const;

    /// The item is a doodle that could not be built, as when one of its files is missing.
    bool doodleRefused() const;

    /// Whether the media would put a picture on the screen, were they shown now: not refused as a
    /// doodle, and with a file of a kind that is drawn or layers of their own.
    bool canShow(const Media& media) const;

private:
    /// The layer that shows the media's own file.
    enum class FileLayer { None, Image, Video };
    static FileLayer fileLayerOf(const Media& media);

    QString sourceOf(const Media& media) const;
    bool mustClearFor(const Media& media) const;
    void holdPicture();
    void releasePictureIfReady();
    void clearImageAndVideo();
    void clearLayers();
    void rebuildDoodleLayer(const Media& media);
    void publish(const Media& media, const MediaPackage& package);
    void showImage(const QString& source);
    void showVideo(const QString& source);
    void imageReady();

    const Clock& clock;
    DisplayObjects& displayObjects;
    Properties& properties;
    ImageView& image;
    VideoView& video;
    DoodleScreen& doodleLayer;
    TextOverlay overlay;
    std::function<void()> doodleCompleted;
    std::optional<Media> currentMedia;
    std::unique_ptr<AnimationHandler> animationHandler;
    std::vector<Subscription> subscriptions;
};

} // namespace signage
