#include "graphics/SolidRectangle.h"

namespace signage {

SolidRectangle::SolidRectangle(QRgb colour, Visual* parent)
    : Visual(parent), rgb(colour & 0xFFFFFF) {}

Visual::Content SolidRectangle::content() const {
    return rgb == 0 ? Content::None : Content::Opaque;
}

Picture SolidRectangle::picture(const QRectF&) {
    // One pixel is drawn as a plain fill. Only a blur needs real edges to work on.
    const QSize pixels = boundingRect() == contentRect() ? QSize(1, 1) : pixelSize();
    if (fill.size() != pixels) {
        fill = QImage(pixels, QImage::Format_RGB32);
        fill.fill(0xFF000000 | rgb);
    }
    return {fill, contentRect()};
}

} // namespace signage
