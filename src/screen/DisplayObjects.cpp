#include "screen/DisplayObjects.h"

#include "graphics/Stage.h"

namespace signage {

DisplayObjects::DisplayObjects(Stage& stage, Random& random)
    : stage(stage), imageDisplays{ImageView(stage.context(), &stage.surface())},
      videoDisplays{VideoView(stage.context(), &stage.surface())},
      textOverlayContainer(&stage.surface()), textOverlay(stage.context(), &textOverlayContainer),
      newDoodleScreen(stage.context(), random, &stage.surface()),
      textScroller(stage.context(), &stage.surface()), brightnessControl(0, &stage.surface()),
      acknowledgementImage(stage.context(), &stage.surface()),
      acknowledgementVideo(stage.context(), &stage.surface()) {
    hideScreen();
    imageFailure = imageDisplays[0].failed.connect(
        [this] { imageDisplays[0].setSource(ImageView::blackImage); });
    textOverlay.setSize(stage.surface().size());
    textOverlay.setWordWrap(true);
    brightnessControl.setOpacity(0);
    acknowledgementImage.setVisible(false);
    acknowledgementVideo.setVisible(false);
    acknowledgementVideo.setAutoPlay(true);
}

void DisplayObjects::initializeDatabaseAndProperties(FeedSource feeds, Properties& properties) {
    newDoodleScreen.initializeCoreReferences(std::move(feeds), properties);
}

void DisplayObjects::updateGroupSize(QPoint offset, QSizeF size) {
    stage.setSurfaceSize(size);
    stage.setOffset(offset);
    textOverlayContainer.setSize(size.width(), size.height() + 4);
    textOverlay.setSize(textOverlayContainer.size());

    const int width = static_cast<int>(size.width());
    const int height = static_cast<int>(size.height());
    textScroller.initializeTextScroller(width, height);
    newDoodleScreen.setDimensions(width, height);
}

void DisplayObjects::changeBrightnessLevel(double opacity) {
    if (opacity >= 0 && opacity <= 1)
        brightnessControl.setOpacity(opacity);
}

void DisplayObjects::updateOutline(double width) {
    textOverlay.setGlow({.colour = 0, .blur = width, .strength = 100});
}

void DisplayObjects::hideScreen() {
    imageDisplays[0].setVisible(false);
    videoDisplays[0].setVisible(false);
}

} // namespace signage
