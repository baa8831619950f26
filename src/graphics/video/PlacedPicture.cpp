#include "graphics/video/PlacedPicture.h"

#include "graphics/video/FrameConversion.h"

#include <QBackingStore>
#include <QPainter>

#include <cstring>

namespace signage {

bool PlacedPicture::sameWindow(const QImage& window) const {
    return where->windowSize == window.size() && where->format == window.format();
}

void PlacedPicture::place(const QImage& window, QRect rect, bool opaque, QWidget* widget,
                          const QRegion& above) {
    where = Place{rect, window.size(), window.format(), opaque, widget};
    keepBeneath(window, above);
}

void PlacedPicture::keepBeneath(const QImage& window, const QRegion& area) {
    keptArea = area;
    std::size_t count = 0;
    for (const QRect& rect : area) {
        if (count == beneath.size())
            beneath.emplace_back();
        auto& [at, pixels] = beneath[count++];
        at = rect;
        // The same areas come back at every frame, and so does their memory.
        if (pixels.size() != rect.size() || pixels.format() != window.format()) {
            pixels = window.copy(rect);
            continue;
        }
        const auto bytes = [&](int pixelCount) {
            return std::size_t(pixelCount) * window.depth() / 8;
        };
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(pixels.scanLine(y),
                        window.constScanLine(rect.top() + y) + bytes(rect.left()),
                        bytes(rect.width()));
    }
    beneath.resize(count);
}

void PlacedPicture::restoreBeneath(QPainter& painter, bool opaqueWanted) {
    if (opaqueWanted && !where->opaque) {
        for (auto& [rect, pixels] : beneath)
            FrameConversion::makeOpaque(pixels);
    }
    painter.save();
    // From the window's pixels to the painter's own coordinates, which start at the viewport.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    // The kept pixels replace what is there, whatever the window's format makes of their alpha.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto& [rect, pixels] : beneath)
        painter.drawImage(rect.topLeft(), pixels);
    painter.restore();
}

bool PlacedPicture::clearedIn(const QImage& window, const QRegion& repainted) const {
    // Every pixel drawn in place is opaque in a window with alpha. What was kept is laid back
    // anyway.
    const QRegion open = (QRegion(where->rect) & repainted) - keptArea;
    return window.hasAlphaChannel() && !open.isEmpty() &&
           qAlpha(window.pixel(open.begin()->topLeft())) != 255;
}

QImage PlacedPicture::takeOut() {
    if (!where || !where->widget || !where->widget->backingStore())
        return {};
    QPaintDevice* device = where->widget->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return {};
    const auto& window = *static_cast<const QImage*>(device);
    if (!sameWindow(window))
        return {};
    QImage picture = window.copy(where->rect);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto& [rect, pixels] : beneath)
        painter.drawImage(rect.topLeft() - where->rect.topLeft(), pixels);
    painter.end();
    if (!where->opaque)
        FrameConversion::makeOpaque(picture);
    where.reset();
    return picture;
}

void PlacedPicture::clear() {
    where.reset();
    keptArea = {};
    beneath.clear();
}

} // namespace signage
