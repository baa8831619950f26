#pragma once

#include "graphics/GraphicsContext.h"
#include "graphics/Visual.h"
#include "graphics/text/TextFormat.h"
#include "graphics/text/TextRaster.h"

#include <memory>
#include <vector>

namespace signage {

/// A text in one format, set inside a margin and rasterised at the size it has on the display.
/// Line breaks in the text always start a new line. Nothing is cut off above or below; a field of
/// fixed size that does not wrap cuts its text off at the left and right.
class TextField : public Visual {
public:
    /// The space between the text and each edge of the field.
    static constexpr double margin = 2;

    explicit TextField(const GraphicsContext& context, Visual* parent = nullptr);

    const QString& text() const { return characters; }
    void setText(const QString& text);

    const TextFormat& format() const { return textFormat; }
    void setFormat(const TextFormat& format);

    /// Breaks lines between words at the field's width. A word that is too wide stays whole.
    void setWordWrap(bool wrap);

    /// Keeps the field as large as its text and the margins, without wrapping. Off at first.
    void setAutoSize(bool autoSize);

    const Glow& glow() const { return edges.glow; }
    void setGlow(const Glow& glow);

    /// From -400, soft, to 400, hard.
    double sharpness() const { return edges.sharpness; }
    void setSharpness(double sharpness);

    void setGridFit(GridFit gridFit);

    /// The laid-out text without the margins; 0 by 0 for an empty text. Blanks count, except those
    /// at the end of a line of a wrapping field.
    double textWidth() const;
    double textHeight() const;

    /// The size that `text` would have in this field in `format`. The field is left as it is.
    QSizeF measure(const QString& text, const TextFormat& format) const;

    /// How far the text is moved to the left, held between 0 and `maxScrollH`.
    double scrollH() const;
    void setScrollH(double position);
    double maxScrollH() const;

    /// The grapheme clusters, words or lines in reading order, without those that are only blank.
    /// A `TextPiece` draws one.
    std::vector<TextRange> ranges(TextUnit unit) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    friend class TextPiece;

    Content content() const override;
    Picture picture(const QRectF& visibleArea) override;
    QRectF contentRect() const override;
    void resized() override;

    std::shared_ptr<const TextLayout> layOut(const QString& text, const TextFormat& format) const;
    const std::shared_ptr<const TextLayout>& layout() const;
    TextRaster raster() const;
    QRectF inkRect() const;
    bool cutsOff() const { return !wrapping && !autoSizing; }
    void relayOut();
    void redraw();

    FontLibrary& fonts;
    QString characters;
    TextFormat textFormat;
    TextEdges edges;
    bool wrapping = false;
    bool autoSizing = false;
    double scroll = 0;
    mutable std::shared_ptr<const TextLayout> laidOut;
    TextRaster::Drawn drawn;
};

} // namespace signage
