/*
 * Breaks a text into lines once, in the constructor, and afterwards answers questions about
 * ranges, boxes and outlines without changing anything. Qt's layout works in the units of the
 * reference face; widths, positions and outlines are multiplied by `scale` on the way out, while
 * `lines` and `block` already hold field coordinates. An empty text or a size of 0 leaves no
 * lines, and the queries then give empty boxes and lists.
 */
#include "graphics/text/TextLayout.h"

#include "graphics/text/TextRaster.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace signage {
namespace {

// In pixels, for the size and for the leading in both directions. It keeps `scale` at or below
// 4000 / 128 = 31.25.
constexpr double largestSize = 4000;

/// The most that Qt's fixed-point layout can hold.
constexpr double endlessLine = 8e6;

/// The lean of a slanted face, in widths per height.
constexpr double slant = 0.2;

TextFormat bounded(TextFormat format) {
    // NaN fails the comparison and so becomes 0, like a negative size. The leading needs a test of
    // its own, since std::clamp lets NaN through.
    format.size = format.size > 0 ? std::min(format.size, largestSize) : 0;
    format.leading =
        std::isnan(format.leading) ? 0 : std::clamp(format.leading, -largestSize, largestSize);
    return format;
}

/// The text with its line breaks as Qt's layout wants them.
QString forShaping(QString text, bool wrap) {
    // This pair must go first, or the loop below would turn it into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const char16_t lineBreak : {u'\r', u'\n', u'\u2029'})
        text.replace(lineBreak, QChar::LineSeparator);
    if (!wrap)
        return text;
    // Qt drops blanks where it wraps a line, but not at the end of a paragraph.
    QStringList paragraphs = text.split(QChar::LineSeparator);
    // A paragraph of nothing but spaces becomes empty, yet joining keeps its separator and so its
    // line.
    for (QString& paragraph : paragraphs) {
        while (paragraph.endsWith(' '))
            paragraph.chop(1);
    }
    return paragraphs.join(QChar::LineSeparator);
}

/// The part of a line's spare width that goes to its left.
double shareOf(TextAlign align) {
    return align == TextAlign::Left ? 0 : align == TextAlign::Centre ? 0.5 : 1;
}

} // namespace

// The initialisers build on each other in the order in which the members are declared: the bounded
// format and the face must come before `scale`, `lineHeight` and `shaped`. A size of 32 gives a
// scale of 0.25.
TextLayout::TextLayout(const QString& text, const TextFormat& format, Face face,
                       std::optional<double> fieldWidth, bool wrap)
    : textFormat(bounded(format)), typeface(std::move(face)),
      scale(textFormat.size / Face::referenceSize),
      lineHeight((typeface.ascent + typeface.descent) * textFormat.size),
      shaped(forShaping(text, wrap && fieldWidth), typeface.font) {
    // Also guards the division by `scale` and the look-ups below that need at least one line.
    if (shaped.text().isEmpty() || scale == 0)
        return;

    wrap = wrap && fieldWidth;
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    // Unhinted advances grow evenly with the size, so widths taken at the reference size hold
    // after scaling. boxOf asks for the same metrics.
    option.setUseDesignMetrics(true);
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::ManualWrap);
    if (!wrap)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    shaped.setTextOption(option);
    // Without the cache Qt drops most of its shaping data at endLayout, though boxOf and glyphs
    // need it later.
    shaped.setCacheEnabled(true);

    const double room = fieldWidth.value_or(0) - 2 * margin;
    double widest = 0;
    shaped.beginLayout();
    for (QTextLine line = shaped.createLine(); line.isValid(); line = shaped.createLine()) {
        // The width is wanted in reference units: a field of 100 at a scale of 0.25 has 96 / 0.25
        // = 384. A field narrower than its margins gives 0.
        line.setLineWidth(wrap ? std::clamp(room / scale, 0.0, endlessLine) : endlessLine);
        const double top = margin + double(lines.size()) * (lineHeight + textFormat.leading);
        lines.push_back({.top = top, .width = line.naturalTextWidth() * scale});
        widest = std::max(widest, lines.back().width);
    }
    shaped.endLayout();

    for (Line& line : lines) {
        // In a room of 96, a centred line of 40 has 56 to spare and starts at 2 + 28 = 30. A line
        // wider than the room starts at the margin, whatever its alignment.
        const double spare = std::max(0.0, (fieldWidth ? room : widest) - line.width);
        line.left = margin + spare * shareOf(textFormat.align);
    }
    const double left = std::ranges::min(lines, {}, &Line::left).left;
    // No leading follows the last line: two lines of 14 with a leading of 3 end at 19 + 14, which
    // makes a height of 31.
    block = {left, margin, widest, lines.back().top + lineHeight - margin};
}

QString TextLayout::textOf(TextRange range) const {
    return shaped.text().mid(range.start, range.length);
}

TextRange TextLayout::whole() const {
    return {0, int(shaped.text().size())};
}

// Walks the grapheme clusters once across all lines. A blank ends a word, but within a line it is
// only stepped over, and the next visible cluster stretches the range across it. "to be" gives {0,
// 2} and {3, 2} as words and {0, 5} as a line. A word split between lines gives a range in each.
std::vector<TextRange> TextLayout::ranges(TextUnit unit) const {
    const QString text = shaped.text();
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    std::vector<TextRange> result;
    for (int index = 0; index < std::ssize(lines); ++index) {
        const QTextLine line = shaped.lineAt(index);
        bool extending = false;
        while (clusters.position() < line.textStart() + line.textLength()) {
            const int start = int(clusters.position());
            const int end = int(clusters.toNextBoundary());
            if (QStringView(text).sliced(start, end - start).trimmed().isEmpty()) {
                extending = extending && unit == TextUnit::Lines;
            } else if (extending) {
                result.back().length = end - result.back().start;
            } else {
                result.push_back({start, end - start});
                extending = unit != TextUnit::Characters;
            }
        }
    }
    return result;
}

// Looks only at the line that holds the range's start, so a range must not run past that line.
QRectF TextLayout::boxOf(TextRange range) const {
    const QTextLine line = shaped.lineForTextPosition(range.start);
    if (!line.isValid())
        return {};
    // The ends of a range are not its extremes where the writing direction changes within it.
    double left = endlessLine;
    double right = 0;
    for (const QGlyphRun& run : line.glyphRuns(range.start, range.length)) {
        const QList<QPointF> positions = run.positions();
        const QList<QPointF> advances =
            run.rawFont().advancesForGlyphIndexes(run.glyphIndexes(), QRawFont::UseDesignMetrics);
        for (qsizetype i = 0; i < positions.size(); ++i) {
            left = std::min(left, positions[i].x());
            right = std::max(right, positions[i].x() + advances[i].x());
        }
    }
    // A range without glyphs leaves `left` at its starting value; this turns it into a box of no
    // width.
    left = std::min(left, right);
    const Line& placed = lines[line.lineNumber()];
    return {placed.left + left * scale, placed.top, (right - left) * scale, lineHeight};
}

QRectF TextLayout::inkAround(const QRectF& box, const Glow& glow) const {
    // At a size of 20 with a glow that has a blur of 6, this is 7 + 3 + 1 = 11 on each side.
    // TextRaster draws nothing outside the grown box.
    const double overhang = 0.35 * textFormat.size + reachOf(glow) + 1;
    return box.adjusted(-overhang, -overhang, overhang, overhang);
}

std::vector<TextLayout::Glyph> TextLayout::glyphs(TextRange range, const QRectF& area) const {
    QTransform shape = QTransform::fromScale(scale, scale);
    // Y grows downwards, so the negative shear moves what is above the baseline to the right.
    if (typeface.slanted)
        shape.shear(-slant, 0);

    std::vector<Glyph> result;
    for (int index = 0; index < std::ssize(lines); ++index) {
        const QTextLine line = shaped.lineAt(index);
        const int start = std::max(range.start, line.textStart());
        const int end = std::min(range.start + range.length, line.textStart() + line.textLength());
        // Only origins are tested, and outlines can reach beyond them, so the caller has to pass
        // an area with room to spare.
        const double baseline = lines[index].top + typeface.ascent * textFormat.size;
        if (start >= end || baseline < area.top() || baseline > area.bottom())
            continue;
        for (const QGlyphRun& run : line.glyphRuns(start, end - start)) {
            // Glyph indexes mean something only in their own run's font, which can be a fallback
            // for characters that the face lacks.
            const QRawFont font = run.rawFont();
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                // Taking off Qt's ascent leaves the glyph's offset from the baseline, which is
                // then placed by the face's own ascent.
                const QPointF origin(lines[index].left + positions[i].x() * scale,
                                     baseline + (positions[i].y() - line.ascent()) * scale);
                if (origin.x() >= area.left() && origin.x() <= area.right())
                    result.push_back({shape.map(font.pathForGlyph(indexes[i])), origin});
            }
        }
    }
    return result;
}

} // namespace signage
