#pragma once

#include "graphics/text/FontLibrary.h"
#include "graphics/text/TextFormat.h"

#include <QPainterPath>
#include <QTextLayout>

#include <optional>
#include <vector>

namespace signage {

/// A text shaped and broken into lines. Coordinates are those of its field, margin included.
class TextLayout {
public:
    static constexpr double margin = 2;

    struct Glyph {
        /// About its origin on the baseline.
        QPainterPath outline;
        QPointF origin;
    };

    /// Lines are aligned in a field of `fieldWidth`, or else with the widest of them.
    TextLayout(const QString& text, const TextFormat& format, Face face,
               std::optional<double> fieldWidth, bool wrap);

    const TextFormat& format() const { return textFormat; }
    const Face& face() const { return typeface; }

    /// The rectangle that the lines take up.
    QRectF box() const { return block; }
    QSizeF size() const { return block.size(); }

    QString textOf(TextRange range) const;
    TextRange whole() const;
    std::vector<TextRange> ranges(TextUnit unit) const;

    /// The advance of a range by the height of its line.
    QRectF boxOf(TextRange range) const;

    /// Grows a box to hold whatever the glyphs in it, and their glow, may cover.
    QRectF inkAround(const QRectF& box, const Glow& glow) const;

    /// The glyphs of a range whose origins lie in `area`.
    std::vector<Glyph> glyphs(TextRange range, const QRectF& area) const;

private:
    struct Line {
        double left = 0;
        double top = 0;
        double width = 0;
    };

    TextFormat textFormat;
    Face typeface;
    double scale;
    double lineHeight;
    QTextLayout shaped;
    std::vector<Line> lines;
    QRectF block;
};

} // namespace signage
