/*
 * Shows one range of a field through two items: the piece paints the glyphs, and an Outline, made
 * only when there is a glow, paints the glow. Both draw through TextPiece::layer from the same
 * raster, each into its own cache. Changes to the piece reach the Outline through itemChange and
 * filtersChanged, which call follow.
 */
#include "graphics/text/TextPiece.h"

#include "graphics/text/TextLayout.h"

namespace signage {

/// A sibling of its piece that copies every move of it, further down the stack.
class TextPiece::Outline : public Visual {
public:
    explicit Outline(const TextPiece& piece) : Visual(nullptr), piece(piece) { setZValue(-1); }

    void follow() {
        if (parentItem() != piece.parentItem())
            setParentItem(piece.parentItem());
        setPos(piece.pos());
        setSize(piece.size());
        setStretch(piece.stretch().width(), piece.stretch().height());
        setSkew(piece.skew());
        setRotation(piece.rotation());
        setScale(piece.scale());
        setOpacity(piece.opacity());
        // A plain isVisible would also be false under a hidden parent, and copying that would hide
        // the outline in its own right.
        setVisible(piece.isVisibleTo(piece.parentItem()));
        setBlur(piece.blurX(), piece.blurY());
        setTint(piece.tint());
        setBlendMode(piece.blendMode());
    }

private:
    Picture picture(const QRectF& visibleArea) override {
        return piece.layer(TextRaster::Layers::Outline, visibleArea, drawn);
    }
    QRectF contentRect() const override { return piece.contentRect(); }
    void resized() override { drawn = {}; }

    const TextPiece& piece;
    // Not shared with the piece, because TextRaster::draw reuses a cache by its area alone,
    // whichever layers it holds.
    TextRaster::Drawn drawn;
};

// `box` is computed from `raster`, which must therefore be declared before it.
TextPiece::TextPiece(const TextField& field, TextRange range, Visual* parent)
    : Visual(parent), raster(field.raster()), range(range), box(raster.layout->boxOf(range)) {
    setPos(box.topLeft());
    setSize(box.size());
    if (reachOf(raster.edges.glow) > 0) {
        outline = std::make_unique<Outline>(*this);
        outline->follow();
        // Qt reports moves and transforms only with this flag, so a piece without a glow is spared
        // them.
        setFlag(ItemSendsGeometryChanges);
    }
}

// Defined here because the unique_ptr needs the complete Outline to delete it.
TextPiece::~TextPiece() = default;

QString TextPiece::text() const {
    return raster.layout->textOf(range);
}

QVariant TextPiece::itemChange(GraphicsItemChange change, const QVariant& value) {
    // These arrive after the change, so follow reads the new values.
    switch (change) {
    case ItemParentHasChanged:
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
    case ItemRotationHasChanged:
    case ItemScaleHasChanged:
    case ItemOpacityHasChanged:
    case ItemVisibleHasChanged:
        filtersChanged();
        break;
    default:
        break;
    }
    return Visual::itemChange(change, value);
}

Picture TextPiece::picture(const QRectF& visibleArea) {
    return layer(TextRaster::Layers::Glyphs, visibleArea, drawn);
}

QRectF TextPiece::contentRect() const {
    // Relative to the piece, whose origin is the top left of `box`. The glow is included for the
    // glyph layer too.
    return raster.layout->inkAround({QPointF(), box.size()}, raster.edges.glow);
}

void TextPiece::resized() {
    drawn = {};
}

void TextPiece::filtersChanged() {
    if (outline)
        outline->follow();
}

// With `box` at (34, 19), the piece's origin is drawn at (34, 19) and the picture is moved back by
// as much. The density is the piece's, even when the Outline asks.
Picture TextPiece::layer(TextRaster::Layers layers, const QRectF& visibleArea,
                         TextRaster::Drawn& cache) const {
    // Drawn on the pixel grid of the field, so that it matches the whole text pixel for pixel.
    raster.draw(cache, range, layers, contentRect().translated(box.topLeft()),
                visibleArea.translated(box.topLeft()), density());
    return {cache.picture.image, cache.picture.rect.translated(-box.topLeft())};
}

} // namespace signage
