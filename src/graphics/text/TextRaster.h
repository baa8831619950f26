#pragma once

#include "graphics/Filters.h"
#include "graphics/text/FontLibrary.h"
#include "graphics/text/TextFormat.h"

#include <memory>

namespace signage {

class TextLayout;

/// What shapes the edges of glyphs.
struct TextEdges {
    Glow glow;
    double sharpness = 0;
    GridFit gridFit = GridFit::SubPixel;
};

/// Turns a laid-out text into pixels. All rectangles are in the units of its field.
struct TextRaster {
    enum class Layers { Glyphs, Outline, Both };

    /// The ink within an area, without the empty space around it.
    struct Drawn {
        QRectF area;
        Picture picture;
    };

    std::shared_ptr<const TextLayout> layout;
    TextEdges edges;
    AntiAliasingTable antiAliasing;

    /// Makes `cache` hold at least the part of `bounds` that lies in `needed`, unless it does. Of
    /// large bounds only that part and its surroundings are drawn.
    void draw(Drawn& cache, TextRange range, Layers layers, const QRectF& bounds,
              const QRectF& needed, QSizeF density) const;
};

/// How far beyond its glyphs a glow is seen; 0 for none.
double reachOf(const Glow& glow);

} // namespace signage
