#pragma once

#include <QPainter>

namespace signage {

/// Fills `box` exactly, its border of one pixel included.
inline void drawRoundedBox(QPainter& painter, const QRectF& box, int radius, QRgb fill,
                           QRgb border) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(border));
    painter.setBrush(QColor(fill));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace signage
