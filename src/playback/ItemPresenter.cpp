/*
 * Moves the screen from one item to the next without a gap. displayMedia decides whether the old
 * layers must go, holds the window's picture, publishes the new item and then loads its file or
 * builds its doodle. Loading finishes later through signals, and each of them asks
 * releasePictureIfReady whether the held picture can go. The published properties say what was
 * shown last and drive the decision to clear, while currentMedia and animationHandler serve the
 * doodle layer.
 */
#include "playback/ItemPresenter.h"

#include "core/Properties.h"
#include "graphics/Stage.h"
#include "playback/DoodleRules.h"
#include "screen/DisplayObjects.h"

namespace signage {

ItemPresenter::ItemPresenter(const Clock& clock, DisplayObjects& displayObjects,
                             Properties& properties, Callbacks callbacks)
    : clock(clock), displayObjects(displayObjects), properties(properties),
      image(displayObjects.imageDisplays[0]), video(displayObjects.videoDisplays[0]),
      doodleLayer(displayObjects.newDoodleScreen),
      overlay(displayObjects, properties, std::move(callbacks.currentTempF)),
      doodleCompleted(std::move(callbacks.doodleCompleted)) {
    // Layers may finish in either order: each signal asks again, and the picture is let go only
    // when no layer is loading.
    const auto release = [this] { releasePictureIfReady(); };
    subscriptions = {
        image.ready.connect([this] { imageReady(); }),
        video.ready.connect([this] { video.setVisible(true); }),
        video.firstFrame.connect(release),
        video.failed.connect(release),
        video.completed.connect(std::move(callbacks.videoCompleted)),
        doodleLayer.loaded.connect(release),
    };
}

// Defined here because the header only declares AnimationHandler, and std::unique_ptr needs the
// complete type to delete it.
ItemPresenter::~ItemPresenter() = default;

// An empty location stays empty instead of being resolved to a path, so callers can test the
// result for "no file".
QString ItemPresenter::sourceOf(const Media& media) const {
    const QString location = media.fileLocation.value_or(QString());
    return location.isEmpty() ? location : properties.getNewFileLocation(location);
}

// Compares with the published properties, so the answer changes once publish has run. Before it,
// they describe the outgoing item; after it, type and ID match the current item, and for a doodle
// only canRunOn still decides.
bool ItemPresenter::mustClearFor(const Media& media) const {
    if (media.mediaType != properties.lastMediaTypePlayed)
        return true;
    if (media.mediaType == "doodle")
        return toInt32(media.mediaID) != properties.currentMediaIDPlaying ||
               !canRunOn(doodleLayer, media);

    // A file that follows itself is loaded again from the start.
    const QString source = sourceOf(media);
    return !source.isEmpty() && ((media.mediaType == "image" && source == image.source()) ||
                                 (media.mediaType == "video" && source == video.source()));
}

void ItemPresenter::displayMedia(const Media& media, const MediaPackage& package) {
    // Has to be worked out before publish overwrites the type and ID it is compared with.
    const bool clearing = mustClearFor(media);
    // Only a doodle that runs on unchanged needs no held picture, since its layers are left
    // standing.
    if (clearing || media.mediaType != "doodle")
        holdPicture();
    animationHandler.reset();
    // Should building fail halfway, the next item must know that there is a doodle to clear away.
    publish(media, package);
    if (clearing) {
        clearImageAndVideo();
        rebuildDoodleLayer(media);
    }
    overlay.show(media.feedType, clock.now());

    if (const QString source = sourceOf(media); !source.isEmpty()) {
        switch (fileLayerOf(media)) {
        case FileLayer::Video:
            showVideo(source);
            break;
        case FileLayer::Image:
            showImage(source);
            break;
        case FileLayer::None:
            break;
        }
    }
    currentMedia = media;
    // Covers items that start no loading, for which no signal may follow to let the picture go.
    releasePictureIfReady();
}

// currentMedia is still the outgoing item here, as displayMedia replaces it only afterwards. The
// same doodle, if whole, is run again on its existing objects. Otherwise the layer is emptied, and
// only a fully composed doodle is built at once; an older one waits for its still picture and is
// built in imageReady.
void ItemPresenter::rebuildDoodleLayer(const Media& media) {
    if (currentMedia && currentMedia->mediaID == media.mediaID && isWhole(doodleLayer, media)) {
        animationHandler = doodleLayer.showDoodleAgain(media.doodleAssets, media, doodleCompleted);
        return;
    }
    doodleLayer.clearDoodleScreen();
    if (isFullyComposed(media))
        animationHandler = doodleLayer.showDoodle(media.doodleAssets, media, doodleCompleted);
}

void ItemPresenter::publish(const Media& media, const MediaPackage& package) {
    // An item without a type is published as "none", which its empty mediaType never equals, so a
    // second such item in a row clears the layers again.
    properties.lastMediaTypePlayed = media.mediaType.value_or("none");
    properties.currentMediaIDPlaying = toInt32(media.mediaID);
    properties.currentMediaPlayLength = media.playLength;
    properties.currentMediaPackagePlaying = toInt32(package.packageID);
    properties.currentSchedulePlaying = toInt32(package.instanceID);
}

void ItemPresenter::showImage(const QString& source) {
    video.setVisible(false);
    video.setSource({});
    image.setSource(source);
    image.setVisible(true);
    properties.lastPixelChange = clock.now();
}

void ItemPresenter::showVideo(const QString& source) {
    displayObjects.hideScreen();
    image.setSource({});
    video.setSource(source);
    // The layer becomes visible through the video.ready signal, connected in the constructor.
    video.play();
    properties.videoStatus = true;
    properties.lastPixelChange = clock.now();
}

void ItemPresenter::imageReady() {
    // The item has been published by now, so for a doodle this holds only when the layer does not
    // already show it in a state that can run on, for instance because rebuildDoodleLayer left it
    // empty.
    if (currentMedia && !currentMedia->doodleAssets.empty() && mustClearFor(*currentMedia)) {
        doodleLayer.clearDoodleScreen();
        animationHandler =
            doodleLayer.showDoodle(currentMedia->doodleAssets, *currentMedia, doodleCompleted);
    }
    releasePictureIfReady();
}

void ItemPresenter::holdPicture() {
    // The text of an alert that was switched off runs on over the items, and must not stall.
    if (!displayObjects.textScroller.isRunning())
        displayObjects.stage.holdPicture();
}

void ItemPresenter::releasePictureIfReady() {
    // A refused doodle has no picture to offer: the held one bridges to the item after it.
    if (!image.loading() && !video.loading() && !doodleLayer.loading() && !doodleRefused())
        displayObjects.stage.releasePicture();
}

void ItemPresenter::refreshDoodle() {
    doodleLayer.refreshDoodleScreen();
}

void ItemPresenter::clearImageAndVideo() {
    displayObjects.hideScreen();
    image.setSource({});
    video.setSource({});
}

void ItemPresenter::clearLayers() {
    forgetMedia();
    clearImageAndVideo();
    overlay.hide();
    doodleLayer.clearDoodleScreen();
}

void ItemPresenter::clearScreen() {
    // The picture must be held before the layers are emptied, or there would be no outgoing
    // picture left to keep.
    holdPicture();
    clearLayers();
}

void ItemPresenter::clearForAlert() {
    clearLayers();
    displayObjects.stage.releasePicture();
}

// Without currentMedia, rebuildDoodleLayer builds afresh even for the same ID, and imageReady
// builds nothing. The published properties keep their values.
void ItemPresenter::forgetMedia() {
    currentMedia.reset();
    animationHandler.reset();
}

void ItemPresenter::samplePixels() {
    const QSizeF size = image.isVisible() ? image.size() : video.size();
    const int width = static_cast<int>(size.width());
    const int height = static_cast<int>(size.height());
    // For a layer of 1920 by 1080 these are (1, 1), (1919, 1), (1, 1079), (1919, 1079) and (960,
    // 540). screenPixels must have room for all five.
    const QPoint points[] = {
        {1, 1}, {width - 1, 1}, {1, height - 1}, {width - 1, height - 1}, {width / 2, height / 2}};
    std::ranges::transform(points, properties.screenPixels.begin(),
                           [this](QPoint point) { return image.pixelAt(point, 0xFFFFFF); });
}

bool ItemPresenter::videoPlaying() const {
    return video.playing();
}

ItemPresenter::FileLayer ItemPresenter::fileLayerOf(const Media& media) {
    if (media.mediaType == "video")
        return FileLayer::Video;
    // A doodle without assets has version -1 and so also uses the image layer.
    if (media.mediaType == "image" || (media.mediaType == "doodle" && !isFullyComposed(media)))
        return FileLayer::Image;
    return FileLayer::None;
}

bool ItemPresenter::canShow(const Media& media) const {
    if (!media.doodleAssets.empty() && !doodleLayer.canShow(media.doodleAssets))
        return false;
    // A fully composed doodle needs no file of its own; other media need both a layer for their
    // file and a location.
    return isFullyComposed(media) ||
           (fileLayerOf(media) != FileLayer::None && !sourceOf(media).isEmpty());
}

// Without a handler, as after forgetMedia, nothing counts as refused, so the held picture can be
// released.
bool ItemPresenter::doodleRefused() const {
    return animationHandler && !animationHandler->completionBasedOnTime &&
           animationHandler->animatedDoodleComplete;
}

} // namespace signage
