#pragma once

#include "graphics/ImageView.h"
#include "graphics/SolidRectangle.h"
#include "graphics/video/VideoView.h"
#include "screen/TextScroller.h"
#include "screen/doodle/DoodleScreen.h"

#include <array>

namespace signage {

class Stage;

/// The fixed stack of layers on the playing surface. The stage must outlive it.
class DisplayObjects {
    static constexpr std::size_t MAX_DISPLAYS = 1;

public:
    DisplayObjects(Stage& stage, Random& random);

    /// Gives the doodle layer what it needs to show live values.
    void initializeDatabaseAndProperties(FeedSource feeds, Properties& properties);

    /// Places and sizes the surface, the overlay, the doodle layer and the alert text.
    void updateGroupSize(QPoint offset, QSizeF size);

    void setupBrightnessControl(QSizeF size) { brightnessControl.setSize(size); }

    /// Dims the picture: 0 leaves it untouched and 1 is black. Any other value is ignored.
    void changeBrightnessLevel(double opacity);

    /// Gives the overlay text a solid black glow of this width, in place of the one it had.
    void updateOutline(double width);

    void repositionText(double x, double y) { textOverlay.setPos(x, y); }

    /// Hides the image and video layers.
    void hideScreen();

    /// The shape to which the overlay breaks an alias. Being empty, it breaks no line.
    static constexpr double maxWidth = 0;
    static constexpr double maxHeight = 0;

    Stage& stage;
    TextFormat textOverlayFormatter{.colour = 0xFFFFFF};

    // The layers stack up in the order of their declaration.

    /// A source that cannot be loaded is replaced by `ImageView::blackImage`.
    std::array<ImageView, MAX_DISPLAYS> imageDisplays;
    std::array<VideoView, MAX_DISPLAYS> videoDisplays;
    Group textOverlayContainer;
    TextField textOverlay;
    DoodleScreen newDoodleScreen;
    TextScroller textScroller;

private:
    SolidRectangle brightnessControl;

public:
    /// These two are sized and placed with the rest, but nothing is shown on them.
    ImageView acknowledgementImage;
    VideoView acknowledgementVideo;

private:
    Subscription imageFailure;
};

} // namespace signage
