/*
 * Keeps a text with its format and look, and caches the result in two stages: the lines in
 * `laidOut`, built on first use, and the pixels in `drawn`. A change of text, format, wrapping or
 * auto-size goes through relayOut and drops both, while a change of the edges drops the pixels
 * alone. Scrolling drops neither, because pictures are drawn in the unscrolled coordinates of the
 * layout and moved afterwards.
 */
#include "graphics/text/TextField.h"

#include "graphics/text/TextLayout.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace signage {

static_assert(TextField::margin == TextLayout::margin);

TextField::TextField(const GraphicsContext& context, Visual* parent)
    : Visual(parent), fonts(context.fonts) {}

void TextField::setText(const QString& text) {
    if (text == characters)
        return;
    characters = text;
    relayOut();
}

void TextField::setFormat(const TextFormat& format) {
    if (format == textFormat)
        return;
    textFormat = format;
    relayOut();
}

void TextField::setWordWrap(bool wrap) {
    if (std::exchange(wrapping, wrap) != wrap)
        relayOut();
}

void TextField::setAutoSize(bool autoSize) {
    if (std::exchange(autoSizing, autoSize) != autoSize)
        relayOut();
}

void TextField::setGlow(const Glow& glow) {
    if (std::exchange(edges.glow, glow) != glow)
        redraw();
}

void TextField::setSharpness(double sharpness) {
    // NaN differs even from itself, so once stored it would cause a redraw at each call.
    sharpness = std::isnan(sharpness) ? 0 : sharpness;
    if (std::exchange(edges.sharpness, sharpness) != sharpness)
        redraw();
}

void TextField::setGridFit(GridFit gridFit) {
    if (std::exchange(edges.gridFit, gridFit) != gridFit)
        redraw();
}

double TextField::textWidth() const {
    return characters.isEmpty() ? 0 : layout()->size().width();
}

double TextField::textHeight() const {
    return characters.isEmpty() ? 0 : layout()->size().height();
}

QSizeF TextField::measure(const QString& text, const TextFormat& format) const {
    return text.isEmpty() ? QSizeF(0, 0) : layOut(text, format)->size();
}

double TextField::scrollH() const {
    // Limited again on reading, as the text or width may have changed since: a stored 50 reads as
    // 30 once maxScrollH falls to 30.
    return scroll > 0 ? std::min(scroll, maxScrollH()) : 0;
}

void TextField::setScrollH(double position) {
    position = position > 0 ? std::min(position, maxScrollH()) : 0;
    if (std::exchange(scroll, position) != position)
        update();
}

double TextField::maxScrollH() const {
    // A text 205.4 wide in a field of 100 gives 205.4 + 4 - 100 = 109.4, rounded up to 110.
    return cutsOff() ? std::max(0.0, std::ceil(textWidth() + 2 * margin - width())) : 0;
}

// Positions count in the layout's text, where "\r\n" is one unit and a wrapping field has lost
// blanks before line breaks, so they can differ from those in `characters`.
std::vector<TextRange> TextField::ranges(TextUnit unit) const {
    return layout()->ranges(unit);
}

void TextField::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    if (cutsOff())
        painter->setClipRect(boundingRect(), Qt::IntersectClip);
    Visual::paint(painter, option, widget);
}

Visual::Content TextField::content() const {
    return characters.isEmpty() ? Content::None : Content::Translucent;
}

Picture TextField::picture(const QRectF& visibleArea) {
    if (characters.isEmpty())
        return {};
    const double shift = scrollH();
    // At a scroll of 30, the visible stretch from 0 to 100 is drawn as 30 to 130, and the picture
    // is then moved back by 30.
    raster().draw(drawn, layout()->whole(), TextRaster::Layers::Both, inkRect(),
                  (visibleArea & contentRect()).translated(shift, 0), density());
    return {drawn.picture.image, drawn.picture.rect.translated(-shift, 0)};
}

QRectF TextField::contentRect() const {
    if (characters.isEmpty())
        return {};
    const QRectF ink = inkRect();
    return cutsOff() ? QRectF(0, ink.top(), width(), ink.height()) : ink;
}

QRectF TextField::inkRect() const {
    return layout()->inkAround(layout()->box(), edges.glow);
}

void TextField::resized() {
    // Auto-sized lines do not depend on the width, so they survive the setSize in relayOut.
    if (!autoSizing)
        laidOut.reset();
    redraw();
}

std::shared_ptr<const TextLayout> TextField::layOut(const QString& text,
                                                    const TextFormat& format) const {
    const auto fieldWidth = autoSizing ? std::nullopt : std::optional(width());
    return std::make_shared<TextLayout>(text, format, fonts.face(format.font), fieldWidth,
                                        wrapping);
}

const std::shared_ptr<const TextLayout>& TextField::layout() const {
    if (!laidOut)
        laidOut = layOut(characters, textFormat);
    return laidOut;
}

TextRaster TextField::raster() const {
    // The table goes by the name of the face found, which may not be the name in the format.
    return {layout(), edges, fonts.antiAliasingTable(layout()->face().name)};
}

void TextField::relayOut() {
    laidOut.reset();
    redraw();
    if (autoSizing)
        setSize(textWidth() + 2 * margin, textHeight() + 2 * margin);
}

void TextField::redraw() {
    prepareGeometryChange();
    drawn = {};
}

} // namespace signage
