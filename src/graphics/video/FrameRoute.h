#pragma once

#include <cstddef>
#include <cstdint>

namespace signage {

/// Decides where a video's frames are converted: straight into the window on the event loop, or on
/// the decoder's thread into images of their own, which the loop only copies. Frames go aside at
/// once when the window cannot take them, and while something above the picture animates, whose
/// pictures must not wait for a conversion on the loop. They come back once the picture has been
/// repainted whole enough times in a row with nothing above it changed.
class FrameRoute {
public:
    /// Whether the decoder is to announce its frames for the view to draw in the window.
    bool inPlace() const { return wanted; }

    /// At each paint of the picture into the window: where the visuals above lie and their
    /// opacity, as a hash. A change counts as a change above.
    void lookAbove(std::size_t look);
    /// Part of the picture is repainted, which is how other changes above show.
    void partRepainted() { changed = true; }
    /// The whole picture is repainted where it could be drawn in the window.
    void wholeRepainted();
    /// The window cannot take the frames, or they are a new video's. What has changed above
    /// before is forgotten by the time enough quiet repaints bring them back.
    void aside();

private:
    bool wanted = false;
    /// Whole repaints in a row with nothing above changed, up to the count needed.
    unsigned quietRepaints = 0;
    /// Since the picture was last repainted whole.
    bool changed = false;
    std::size_t look = 0;
    /// For each of the last eight whole repaints, the latest in the lowest bit, whether it
    /// followed a change above.
    std::uint8_t busyRepaints = 0;
};

} // namespace signage
