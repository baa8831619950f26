/*
 * Shows the text that belongs to a feed type and keeps it current. `show` picks the kind,
 * `refresh` rewrites a kind that follows the clock, and both go through `write`, which touches the
 * display only for a new text.
 */
#include "playback/TextOverlay.h"

#include "playback/OverlayFitting.h"
#include "screen/DisplayObjects.h"

namespace signage {

using std::chrono::floor;
using std::chrono::seconds;

void TextOverlay::show(const std::optional<QString>& feedType, Instant now) {
    overlayDisplayType = findOverlayKind(feedType);
    if (overlayDisplayType)
        write(now);
    // Comes after the writing, so the overlay does not appear with the previous item's text.
    displayObjects.textOverlay.setVisible(overlayDisplayType != nullptr);
}

void TextOverlay::refresh(Instant now) {
    // Tests for another second, not a later one, so a clock set back is followed too.
    if (overlayDisplayType && overlayDisplayType->followsClock() &&
        floor<seconds>(now) != writtenFor)
        write(now);
}

void TextOverlay::hide() {
    overlayDisplayType = nullptr;
    displayObjects.textOverlay.setVisible(false);
}

void TextOverlay::write(Instant now) {
    writtenFor = floor<seconds>(now);
    QString text =
        overlayText(*overlayDisplayType, properties,
                    {.now = now,
                     .currentTempF = currentTempF,
                     .roomForTwoLines = displayObjects.textOverlayContainer.height() > 8,
                     .aliasShape = {DisplayObjects::maxWidth, DisplayObjects::maxHeight}});
    // The dash of a missing temperature is no place to break the line.
    text.replace("-°", "-\u2060°");
    // Compared after the replacement above, as the displayed text has been through it as well.
    if (text == displayObjects.textOverlay.text())
        return;
    displayObjects.textOverlay.setText(text);
    fitOverlayText(displayObjects);
}

} // namespace signage
