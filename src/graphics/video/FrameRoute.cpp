#include "graphics/video/FrameRoute.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace signage {
namespace {

constexpr unsigned quietRepaintsBeforeInPlace = 15;

/// Something above the video that has changed before this many of the last eight whole repaints,
/// the latest among them, is taken for an animation. A repaint on a busy loop may serve a frame and
/// such a change at once; a move, turn, resize or fade is seen then, a change of content alone is
/// not.
constexpr int busyRepaintsBeforeAside = 3;

} // namespace

void FrameRoute::lookAbove(std::size_t newLook) {
    if (std::exchange(look, newLook) != newLook)
        changed = true;
}

void FrameRoute::wholeRepainted() {
    busyRepaints = std::uint8_t(busyRepaints << 1 | unsigned(std::exchange(changed, false)));
    if (busyRepaints & 1) {
        quietRepaints = 0;
        if (std::popcount(busyRepaints) >= busyRepaintsBeforeAside)
            wanted = false;
        return;
    }
    quietRepaints = std::min(quietRepaints + 1, quietRepaintsBeforeInPlace);
    if (quietRepaints == quietRepaintsBeforeInPlace)
        wanted = true;
}

void FrameRoute::aside() {
    quietRepaints = 0;
    wanted = false;
}

} // namespace signage
