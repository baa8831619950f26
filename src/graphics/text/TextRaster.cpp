#include "graphics/text/TextRaster.h"

#include "graphics/text/TextLayout.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

namespace signage {
namespace {

constexpr double widestGlow = 255;
constexpr double solidStrength = 100;
constexpr double fullSharpness = 400;

/// Bounds of up to this many pixels are drawn whole.
constexpr double smallPicture = 1e6;
constexpr double largestPicture = 32e6;
constexpr double longestSide = 32000;

/// How much an emboldened glyph gains in width, as a part of the font size.
constexpr double emboldening = 0.04;

using Curve = std::array<uchar, 256>;

/// Maps the share of a pixel that a glyph covers to its opacity. Narrow cut-offs and a high
/// sharpness make the curve steeper about its middle, and the edge harder.
Curve edgeCurve(const AntiAliasingTable& table, double pixelSize, double sharpness) {
    double steepness = 1;
    double middle = 0.5;
    const auto entry =
        std::ranges::find(table, std::round(pixelSize), &AntiAliasingEntry::fontSize);
    if (entry != table.end() && entry->insideCutoff > entry->outsideCutoff) {
        // The root keeps strokes thinner than a pixel from vanishing.
        steepness = 1 / std::sqrt(entry->insideCutoff - entry->outsideCutoff);
        middle = std::clamp(0.5 + (entry->insideCutoff + entry->outsideCutoff) / 2, 0.1, 0.9);
    }
    steepness *= std::exp2(std::clamp(sharpness / fullSharpness, -1.0, 1.0));

    Curve curve;
    for (std::size_t coverage = 0; coverage < curve.size(); ++coverage) {
        const double share = double(coverage) / 255;
        const double inside = std::pow(share / middle, steepness);
        const double outside = std::pow((1 - share) / (1 - middle), steepness);
        curve[coverage] = uchar(std::lround(255 * inside / (inside + outside)));
    }
    return curve;
}

QRectF scaled(const QRectF& rect, QSizeF factors) {
    return QTransform::fromScale(factors.width(), factors.height()).mapRect(rect);
}

QRectF grown(const QRectF& rect, double by) {
    return rect.adjusted(-by, -by, by, by);
}

/// The factor by which the sides of an area are too long for a picture of `limit` pixels.
double excess(const QRectF& area, QSizeF density, double limit) {
    const QSizeF size = scaled(area, density).size();
    return std::max({std::sqrt(size.width() * size.height() / limit), size.width() / longestSide,
                     size.height() / longestSide});
}

/// The glyphs of one picture, placed on its pixels.
struct Stencil {
    std::vector<TextLayout::Glyph> glyphs;
    QRect pixels;
    QSizeF density;
    bool wholePixels;
    bool pixelFace;

    /// Chooses the pixels of `area` that the glyphs can touch when grown by `reach`.
    void frame(const QRectF& area, double reach) {
        QRectF ink;
        for (const auto& [outline, origin] : glyphs)
            ink |= outline.controlPointRect().translated(origin);
        if (ink.isEmpty())
            return;
        // One pixel allows for snapping, and another keeps the edge soft when the picture turns.
        const QRectF touched = grown(scaled(grown(ink, reach), density), 2) & scaled(area, density);
        if (QRectF(-1e9, -1e9, 2e9, 2e9).contains(touched))
            pixels = touched.toAlignedRect();
    }

    /// The coverage of the glyphs when grown by `reach` on every side.
    QImage coverage(double reach) const {
        QImage mask(pixels.size(), QImage::Format_Alpha8);
        mask.fill(0);
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.setPen(reach > 0 ? QPen(Qt::black, 2 * reach, Qt::SolidLine, Qt::RoundCap,
                                        pixelFace ? Qt::MiterJoin : Qt::RoundJoin)
                                 : QPen(Qt::NoPen));
        for (const auto& [outline, origin] : glyphs) {
            const double x = origin.x() * density.width();
            painter.setWorldTransform({density.width(), 0, 0, density.height(),
                                       (wholePixels ? std::round(x) : x) - pixels.x(),
                                       std::round(origin.y() * density.height()) - pixels.y()});
            painter.drawPath(outline);
        }
        return mask;
    }
};

/// A colour at each opacity, premultiplied.
std::array<QRgb, 256> shadesOf(QRgb colour) {
    std::array<QRgb, 256> shades;
    for (QRgb alpha = 0; alpha < shades.size(); ++alpha)
        shades[alpha] = qPremultiply((alpha << 24) | (colour & 0xFFFFFF));
    return shades;
}

QImage colourGlyphs(const QImage& glyphs, const Curve& curve, QRgb colour) {
    const auto shades = shadesOf(colour);
    QImage image(glyphs.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = glyphs.constScanLine(y);
        std::transform(in, in + image.width(), reinterpret_cast<QRgb*>(image.scanLine(y)),
                       [&](uchar coverage) { return shades[curve[coverage]]; });
    }
    return image;
}

/// The inside of the glyphs is left out, or the outline would show through a fading text.
QImage colourOutline(const QImage& outer, const QImage& glyphs, const Glow& glow) {
    const auto shades = shadesOf(glow.colour);
    const int opacity = qRound(255 * std::min(glow.strength / solidStrength, 1.0));
    QImage image(outer.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const uchar* in = outer.constScanLine(y);
        std::transform(in, in + image.width(), glyphs.constScanLine(y),
                       reinterpret_cast<QRgb*>(image.scanLine(y)), [&](uchar around, uchar glyph) {
                           return glyph == 255 ? 0 : shades[around * opacity / 255];
                       });
    }
    return image;
}

} // namespace

double reachOf(const Glow& glow) {
    return glow.strength > 0 && glow.blur > 0 ? std::min(glow.blur, widestGlow) / 2 : 0;
}

void TextRaster::draw(Drawn& cache, TextRange range, Layers layers, const QRectF& bounds,
                      const QRectF& needed, QSizeF density) const {
    const QRectF wanted = bounds & needed;
    if (wanted.isEmpty() || density.isEmpty() || grown(cache.area, 0.01).contains(wanted))
        return;

    QRectF area = bounds;
    // More is kept to the right, where a crawl is heading.
    if (excess(area, density, smallPicture) > 1) {
        area &= needed.adjusted(-needed.width() / 8, -needed.height() / 4, needed.width() / 2,
                                needed.height() / 4);
    }
    density /= std::max(1.0, excess(area, density, largestPicture));
    cache = {area, {}};

    const TextFormat& format = layout->format();
    const Face& face = layout->face();
    const double weight = face.emboldened ? emboldening * format.size / 2 : 0;
    double reach = layers == Layers::Glyphs ? 0 : reachOf(edges.glow);
    if (face.pixelFace && reach > 0)
        reach = std::max(1.0, std::floor(reach));

    Stencil stencil{.glyphs = layout->glyphs(range, grown(area, 2 * format.size + reach)),
                    .density = density,
                    .wholePixels = face.pixelFace || edges.gridFit == GridFit::Pixel,
                    .pixelFace = face.pixelFace};
    stencil.frame(area, weight + reach);
    if (stencil.pixels.isEmpty())
        return;
    const QImage glyphs = stencil.coverage(weight);

    QImage image;
    if (reach > 0)
        image = colourOutline(stencil.coverage(weight + reach), glyphs, edges.glow);
    if (layers != Layers::Outline) {
        const Curve curve =
            edgeCurve(antiAliasing, format.size * density.height(), edges.sharpness);
        const QImage coloured = colourGlyphs(glyphs, curve, format.colour);
        if (image.isNull())
            image = coloured;
        else
            QPainter(&image).drawImage(0, 0, coloured);
    }
    cache.picture = {image, scaled(stencil.pixels, {1 / density.width(), 1 / density.height()})};
}

} // namespace signage
