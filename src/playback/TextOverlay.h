#pragma once

#include "playback/OverlayText.h"

namespace signage {

class DisplayObjects;

/// The clock, date, temperature or alias over an item. Its text is worked out at most once a
/// second, and fitted only when it has changed.
class TextOverlay {
public:
    TextOverlay(DisplayObjects& displayObjects, const Properties& properties,
                std::function<QString()> currentTempF)
        : displayObjects(displayObjects), properties(properties),
          currentTempF(std::move(currentTempF)) {}

    /// A feed type that names no overlay hides it.
    void show(const std::optional<QString>& feedType, Instant now);

    void refresh(Instant now);
    void hide();

private:
    void write(Instant now);

    DisplayObjects& displayObjects;
    const Properties& properties;
    std::function<QString()> currentTempF;
    /// Null while the overlay is hidden.
    const OverlayKind* overlayDisplayType = nullptr;
    std::chrono::sys_seconds writtenFor;
};

} // namespace signage
