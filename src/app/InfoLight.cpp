#include "app/InfoLight.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

namespace signage {

InfoLight::InfoLight(const QString& infoText) : label(new QLabel(infoText, this)) {
    setObjectName("light");
    setFixedSize(150, 15);
    label->setGeometry(rect().adjusted(icon.right(), 0, 0, 0));
    label->setAlignment(Qt::AlignCenter);

    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(Qt::black);
    shadow->setOffset(0, 1);
    shadow->setBlurRadius(4);
    setGraphicsEffect(shadow);
}

QString InfoLight::infoText() const {
    return label->text();
}

void InfoLight::setStatus(bool on) {
    if (std::exchange(lit, on) != on)
        update();
}

void InfoLight::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(lit ? 0x8FF0A4 : 0x59636F));
    painter.setBrush(QColor(lit ? 0x2FBF54 : 0x11151B));
    painter.drawRoundedRect(QRectF(icon).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
}

} // namespace signage
