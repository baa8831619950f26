/*
 * Cuts a text into pieces and crawls copies of them through a clipped box. The text becomes
 * stories, and the stories become pieces of limited width. Each timer step then moves the group to
 * the left, drops the front copy once it is out of view and appends the next piece on the right,
 * starting over after the last one. Pieces and copies are separate, so old copies crawl out while
 * new pieces follow them.
 */
#include "screen/doodle/ScrollingText.h"

#include "feeds/FeedDocument.h"
#include "screen/doodle/AssetStyle.h"

#include <cmath>

namespace signage {

namespace {

constexpr Millis stepDelay = 100ms;

/// Far wider than any display. It keeps a wild width in a record from becoming as many blanks.
constexpr double widestPadding = 20000;

double zeroIfUnset(double coordinate) {
    return std::isnan(coordinate) ? 0 : coordinate;
}

/// The first blank at or shortly after the middle, or else nine characters past it.
qsizetype splitPosition(const QString& text) {
    const qsizetype middle = text.size() / 2;
    qsizetype at = middle;
    // In a text of 100 characters the search starts at 50: a blank at 53 is the cut, and without
    // any blank the cut is at 59.
    while (at < middle + 9 && at < text.size() && text[at] != u' ')
        ++at;
    // A few very wide characters would otherwise never get any narrower.
    if (at == text.size())
        at = middle;
    // A cut between the two halves of a surrogate pair would destroy the character. For a text of
    // just one pair this gives 0, and addPiece then leaves it whole.
    return text[at].isLowSurrogate() ? at - 1 : at;
}

} // namespace

ScrollingText::ScrollingText(const GraphicsContext& context, Visual* parent)
    : Group(parent), scrollerTimer(context.clock, stepDelay, [this] { step(); }), context(context),
      ruler(context) {
    setClipping(true);
}

void ScrollingText::createNew(const DoodleAsset& asset, const QString& text,
                              std::optional<Instant> expiry) {
    cleanup();
    sourceID = asset.feedID;
    sourceValue = asset.value.value_or("");
    setPos(zeroIfUnset(asset.boundsX), zeroIfUnset(asset.boundsY));
    setSize(boxSize(asset));
    scrolling = asset.scrolling;
    scrollSpeed = asset.scrollSpeed;
    storedFilters = outlineOf(asset);
    storedTextFormatter = textFormatOf(asset);
    // This comes last, because cutting the text needs the box width, the scrolling flag and the
    // text format set above.
    refreshWithNewData(text, expiry);
}

void ScrollingText::refreshWithNewData(const QString& text, std::optional<Instant> expiry) {
    dataExpiration = expiry && !text.isEmpty() ? *expiry : context.clock.now();
    if (text.isEmpty())
        return;
    makePieces(text);
    // A crawling box picks up the new pieces in step(), whereas starting it again would make the
    // position jump to 0.
    if (!scrollerTimer.running())
        startBox();
}

void ScrollingText::removeAllData() {
    textFieldSegments.clear();
    currentIndex = 0;
}

void ScrollingText::cleanup() {
    scrollerTimer.stop();
    removeAllData();
    removeCopies();
}

std::vector<const TextField*> ScrollingText::copies() const {
    std::vector<const TextField*> fields;
    for (const Copy& copy : onScreen)
        fields.push_back(copy.field.get());
    return fields;
}

QSizeF ScrollingText::boxSize(const DoodleAsset& asset) const {
    return QSizeF(asset.width, asset.height);
}

QStringList ScrollingText::storiesOf(const QString& text) const {
    QStringList stories = text.split(storySeparator);
    for (QString& story : stories)
        story = QString(9, u' ') + "..." + story + ' ';
    return stories;
}

void ScrollingText::startBox() {
    hTextGroup.setX(0);
    scrollerTimer.start();
}

void ScrollingText::appendCopy(const QString& piece) {
    auto field = std::make_unique<TextField>(context, &hTextGroup);
    field->setAutoSize(true);
    field->setFormat(storedTextFormatter);
    field->setGlow(storedFilters);
    field->setText(piece);
    field->setX(totalTextWidth);
    // A text width of 100.7 becomes 102. The same number is stored with the copy, so that its
    // removal takes off exactly what was added here.
    const double width = std::floor(field->textWidth() + 2);
    totalTextWidth += width;
    onScreen.push_back({std::move(field), width});
}

void ScrollingText::removeCopies() {
    onScreen.clear();
    totalTextWidth = 0;
    hTextGroup.setX(0);
}

double ScrollingText::textWidth(const QString& text) const {
    return ruler.measure(text, storedTextFormatter).width();
}

void ScrollingText::makePieces(const QString& text) {
    // The box has one line, whatever the feed holds.
    QStringList stories = storiesOf(QString(text).replace(u'\r', u' ').replace(u'\n', u' '));
    if (scrolling) {
        // Adding 1 before rounding down keeps the divisor at 1 or more. A blank of 7.4 counts as
        // 8, so a box 800 wide gets 100 blanks at either end of the text.
        const double blankWidth = std::floor(textWidth(" ") + 1);
        const QString padding(qsizetype(std::ceil(std::min(width(), widestPadding) / blankWidth)),
                              u' ');
        // An override of storiesOf has to return at least one story, or there is no first or last
        // one to pad.
        stories.first().prepend(padding);
        stories.last().append(padding);
    }
    for (const QString& story : stories)
        addPiece(story);
}

void ScrollingText::addPiece(const QString& text) {
    const qsizetype at = textWidth(text) < MAX_TEXT_WIDTH ? 0 : splitPosition(text);
    if (at <= 0) {
        textFieldSegments.append(text);
        return;
    }
    // The cut lies inside the text, so both parts are shorter and the recursion ends. The left
    // part goes first to keep the reading order.
    addPiece(text.left(at));
    addPiece(text.mid(at));
}

void ScrollingText::step() {
    // With nothing to show the crawl waits, or it would rush through the next text to catch up.
    if (onScreen.empty() && textFieldSegments.isEmpty()) {
        hTextGroup.setX(0);
        return;
    }

    // A scrollSpeed of 3 moves the text by 10 in each step. The lower limit of 0 stops a negative
    // speed from pushing the text to the right of its start.
    double position = std::max(0.0, -hTextGroup.x() + (scrollSpeed + 2) * 2);
    if (!onScreen.empty() && position > onScreen.front().width) {
        const double gone = onScreen.front().width;
        onScreen.pop_front();
        totalTextWidth -= gone;
        // The position and the remaining copies shift by the same amount, so nothing jumps: with a
        // front copy of 300 and a position of 305, the next copy moves from 300 to 0, the position
        // becomes 5, and it still appears at -5.
        position -= gone;
        for (const Copy& copy : onScreen)
            copy.field->moveBy(-gone, 0);
    }
    hTextGroup.setX(-position);

    // In a box 800 wide, a total of 2000 at position 500 leaves 1500, which is below 1600, so one
    // more piece is added. A step appends at most one.
    if (totalTextWidth - position < 2 * width() && !textFieldSegments.isEmpty()) {
        currentIndex %= textFieldSegments.size();
        appendCopy(textFieldSegments[currentIndex++]);
    }
}

} // namespace signage
