#pragma once

#include "graphics/text/TextField.h"

namespace signage {

/// One range of a text field as a visual of its own, which keeps the text and look that the field
/// had when the piece was made. It starts with the position and size that the range has within the
/// field, so under a parent placed like the field, all pieces together look like the field: their
/// outlines lie beneath the glyphs of all their siblings.
class TextPiece : public Visual {
public:
    TextPiece(const TextField& field, TextRange range, Visual* parent = nullptr);
    ~TextPiece() override;

    QString text() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    class Outline;

    Content content() const override { return Content::Translucent; }
    Picture picture(const QRectF& visibleArea) override;
    QRectF contentRect() const override;
    void resized() override;
    void filtersChanged() override;

    Picture layer(TextRaster::Layers layers, const QRectF& visibleArea,
                  TextRaster::Drawn& cache) const;

    TextRaster raster;
    TextRange range;
    QRectF box;
    TextRaster::Drawn drawn;
    std::unique_ptr<Outline> outline;
};

} // namespace signage
