/*
 * Paints a light as three rounded boxes, one over the other: shadow, body and a small icon whose
 * colours show the state. setStatus stores the state and requests a repaint, which reads it; the
 * caption is a child label.
 */
#include "app/InfoLight.h"

#include "app/RoundedBox.h"

#include <QLabel>

namespace signage {

namespace {

constexpr QSize lightSize{150, 15};
constexpr int cornerRadius = 4;
constexpr int shadowDepth = 1;
constexpr QRect icon{4, 3, 9, 9};

} // namespace

InfoLight::InfoLight(const QString& infoText) : label(new QLabel(infoText, this)) {
    // 150 by 16, so that the shadow, drawn one pixel lower, is not cut off.
    setFixedSize(lightSize + QSize(0, shadowDepth));
    // The icon's right edge is 4 + 9 - 1 = 12, so the caption is centred in the remaining 138
    // pixels.
    label->setGeometry(QRect({}, lightSize).adjusted(icon.right(), 0, 0, 0));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet("font-size: 11px");
}

void InfoLight::setStatus(bool on) {
    // Stores the new state in either case, but repaints only on a change.
    if (std::exchange(lit, on) != on)
        update();
}

void InfoLight::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawRoundedBox(painter, QRect({0, shadowDepth}, lightSize), cornerRadius, 0x000000, 0x000000);
    drawRoundedBox(painter, QRect({}, lightSize), cornerRadius, 0x262D36, 0x3D4651);
    drawRoundedBox(painter, icon, 2, lit ? 0x2FBF54 : 0x11151B, lit ? 0x8FF0A4 : 0x59636F);
}

} // namespace signage
