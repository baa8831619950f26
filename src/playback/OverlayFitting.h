#pragma once

namespace signage {

class DisplayObjects;

/// Sets the overlay's text in the largest size that fits the display, centred and outlined. What
/// would be too small to read in a smooth face is set in the pixel face.
void fitOverlayText(DisplayObjects& displayObjects);

} // namespace signage
