#pragma once

#include <QRgb>
#include <QString>

namespace signage {

enum class TextAlign { Left, Centre, Right };

/// How a whole text is set. Sizes are pixels; colours are 24-bit.
struct TextFormat {
    QString font = QStringLiteral("arial");
    double size = 12;
    QRgb colour = 0;
    TextAlign align = TextAlign::Left;
    /// Extra space between lines.
    double leading = 0;

    bool operator==(const TextFormat&) const = default;
};

/// A glow around the glyphs, which reaches half its `blur` beyond them. At a strength of 100 it is
/// a solid outline; at 0 there is none.
struct Glow {
    QRgb colour = 0;
    double blur = 0;
    double strength = 0;

    bool operator==(const Glow&) const = default;
};

/// Whether glyphs start on whole pixels. Those of the pixel faces always do.
enum class GridFit { SubPixel, Pixel };

enum class TextUnit { Characters, Words, Lines };

/// A stretch of a text, in UTF-16 units, that lies within one laid-out line.
struct TextRange {
    int start = 0;
    int length = 0;

    bool operator==(const TextRange&) const = default;
};

} // namespace signage
