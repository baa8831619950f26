#include "playback/OverlayFitting.h"

#include "screen/DisplayObjects.h"

#include <algorithm>

namespace signage {

namespace {

constexpr int pixelFaceSize = 8;
constexpr int smallestSmoothSize = 11;
constexpr int largestSize = 599;

/// The largest size up to `limit` that `fits`, or one less than the smallest smooth size. A text
/// that fits at one size fits at every smaller one, so halving finds it.
template <typename Fits>
int largestFitting(int limit, Fits fits) {
    int fitting = smallestSmoothSize - 1;
    while (fitting < limit) {
        const int middle = (fitting + limit + 1) / 2;
        if (fits(middle))
            fitting = middle;
        else
            limit = middle - 1;
    }
    return fitting;
}

} // namespace

void fitOverlayText(DisplayObjects& displayObjects) {
    TextField& field = displayObjects.textOverlay;
    TextFormat& format = displayObjects.textOverlayFormatter;
    const QSizeF room = displayObjects.textOverlayContainer.size();

    field.setSize(room);
    field.setWordWrap(field.text().contains(u' '));
    format.font = "arial";
    format.align = TextAlign::Centre;

    const auto measured = [&](int size) {
        format.size = size;
        return field.measure(field.text(), format);
    };
    const int lowEnough = largestFitting(
        largestSize, [&](int size) { return measured(size).height() < room.height() - 4; });
    format.size = largestFitting(
        lowEnough, [&](int size) { return measured(size).width() <= room.width() - 3; });
    if (format.size < smallestSmoothSize) {
        format.font = "LEDfont";
        format.size = pixelFaceSize;
    }

    field.setFormat(format);
    displayObjects.updateOutline(std::clamp(format.size / 15, 2.0, 20.0));
    displayObjects.repositionText(0, (room.height() - field.textHeight()) / 2 - 4);
}

} // namespace signage
