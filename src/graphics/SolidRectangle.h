#pragma once

#include "graphics/Visual.h"

namespace signage {

/// A rectangle of one 24-bit colour.
class SolidRectangle : public Visual {
public:
    explicit SolidRectangle(QRgb colour, Visual* parent = nullptr);

    QRgb colour() const { return rgb; }

private:
    Content content() const override;
    Picture picture(const QRectF&) override;

    QRgb rgb;
    QImage fill;
};

} // namespace signage
