#pragma once

#include "graphics/GraphicsContext.h"
#include "graphics/Group.h"
#include "platform/Time.h"

#include <memory>

class QWidget;

namespace signage {

/// The black window and the playing surface in it. Only what changes is repainted, and nothing is
/// until the stage is shown. It owns the fonts and the decoders, so it must outlive every view.
class Stage {
public:
    static constexpr Millis longestHold{500};

    Stage(Clock& clock, Diagnostics& diagnostics);
    ~Stage();

    const GraphicsContext& context() const;

    /// The root of everything that is drawn. It fills the window until it is given a size.
    Group& surface();

    /// The picture is cut off at this size.
    void setSurfaceSize(QSizeF size);

    /// Moves the surface right and down within the window.
    void setOffset(QPoint offset);

    /// The parent for ordinary widgets, which lie over the surface.
    QWidget& window();

    /// The part of the window that shows the surface, for setting its pointer.
    QWidget& surfaceWidget();

    QSize screenSize() const;

    /// Frameless, over the whole screen and with the keyboard focus, window manager or not.
    void showFullScreen();
    void showWindowed(QSize size);

    /// Keeps what the surface shows now in the window, whatever happens to the visuals, until
    /// `releasePicture` and for `longestHold` at most. Call it before changing them. It does
    /// nothing during a hold or while the surface shows nothing; a stage that is not shown keeps
    /// the time of a hold but no picture.
    void holdPicture();
    void releasePicture();
    bool holdingPicture() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts;
};

} // namespace signage
