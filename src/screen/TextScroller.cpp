#include "screen/TextScroller.h"

#include "graphics/tween/Timeline.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace signage {

namespace {

constexpr int HORIZONTAL_LABEL_GUTTER = 6;
constexpr int VERTICAL_LABEL_GUTTER = 4;
constexpr Millis holdPerLine = 1500ms;
constexpr Millis slideLength = 1s;
constexpr QRgb white = 0xFFFFFF;

/// A step is `pixels` long, and one pixel more for every `widthPerPixel` of the display's width.
struct CrawlSpeed {
    Millis period;
    double pixels;
    double widthPerPixel;
};

constexpr CrawlSpeed crawlSpeeds[] = {{45ms, 1, 500}, {35ms, 1.5, 300}, {25ms, 2, 200}};

} // namespace

TextScroller::TextScroller(const GraphicsContext& context, Visual* parent)
    : Group(parent), context(context), scrollTimer(context.clock, 1s, [this] { turnPage(); }),
      frames(context.clock), hScroller(context, this),
      hScrollTimer(context.clock, 1s, [this] { stepCrawl(); }) {}

void TextScroller::initializeTextScroller(int width, int height) {
    setSize(width, height);
    setPos(2, 0);
    hScroller.setPos(QPoint(-HORIZONTAL_LABEL_GUTTER / 2, (height - 12) / 2));
    lineLayout = calculateLineDetails(height);
}

bool TextScroller::isInitialized() const {
    return width() >= 16 && height() >= 16;
}

bool TextScroller::ShowText(const Show& show) {
    if (!isInitialized())
        return false;
    scroll = show.scroll;
    scrollType = show.method;
    if (scrollType == crawlMethod) {
        initializeHorizontalScrollingText();
        showHorizontalText(show.text);
        initializeHorizontalScrollTimer(show.speed);
    } else {
        showPages(show.text);
    }
    setVisible(true);
    running = true;
    return true;
}

Millis TextScroller::totalHoldTime() const {
    return holdPerLine * std::ssize(labels);
}

Millis TextScroller::pagePeriod() const {
    return holdPerLine * lineLayout.maxLines;
}

void TextScroller::showPages(const QString& text) {
    const TextFormat format{
        .font = lineLayout.font, .size = static_cast<double>(lineLayout.fontSize), .colour = white};
    const auto newLabel = [&](const QString& line) {
        auto label = std::make_unique<TextField>(context, this);
        label->setSize(width(), lineLayout.maxLineHeight);
        label->setFormat(format);
        label->setGridFit(GridFit::Pixel);
        label->setSharpness(400);
        label->setText(line);
        return label;
    };
    const auto ruler = newLabel({});
    const auto fits = [&](const QString& line) {
        return std::trunc(ruler->measure(line, format).width()) <=
               width() - HORIZONTAL_LABEL_GUTTER;
    };

    for (const QString& line : ParseText(text, fits)) {
        auto label = newLabel(line);
        // A face that is taller than its line gives up the empty room above its letters, so that
        // the last line of a page keeps its descenders.
        const double spare = lineLayout.maxLineHeight - label->textHeight();
        const double top = height() + linesHeight() + std::min(spare, spare / 2);
        label->setY(std::ceil(top) - TextField::margin);
        labels.push_back(std::move(label));
    }
    scrollTimer.restart(pagePeriod());
}

double TextScroller::linesHeight() const {
    return static_cast<double>(labels.size()) * lineLayout.maxLineHeight;
}

void TextScroller::turnPage() {
    dropPassedLines();
    if (!scroll)
        resetVerticalTextScroller();
    else if (scrollType == flipMethod)
        flipPage();
    else
        slidePage();
}

void TextScroller::flipPage() {
    if (restingY <= std::trunc(VERTICAL_LABEL_GUTTER - linesHeight())) {
        resetVerticalTextScroller();
        return;
    }
    restingY -= lineLayout.maxLineHeight * lineLayout.maxLines;
    setY(restingY);
}

void TextScroller::slidePage() {
    const double from = restingY;
    restingY -= lineLayout.maxLineHeight * lineLayout.maxLines;

    Timeline::Change move;
    move.length = slideLength;
    // Whole pixels keep the lines sharp while they move.
    move.update = [this, from, to = restingY](double progress) {
        setY(std::round(std::lerp(from, to, progress)));
    };
    animation = std::make_shared<Timeline>(Timeline{move});
    if (restingY <= std::trunc(VERTICAL_LABEL_GUTTER - linesHeight() - height()))
        animationEnd = animation->completed.connect([this] { resetVerticalTextScroller(); });
    frames.play(animation);
}

void TextScroller::dropPassedLines() {
    // Each line that has been seen keeps its pixels, and a long alert has dozens.
    for (auto& label : labels) {
        if (label && restingY + label->y() + 2 * lineLayout.maxLineHeight < 0)
            label.reset();
    }
}

void TextScroller::resetVerticalTextScroller() {
    scrollTimer.stop();
    animation.reset();
    labels.clear();
    restingY = 0;
    setY(0);
    setVisible(false);
    running = false;
}

void TextScroller::initializeHorizontalScrollingText() {
    const bool tiny = lineLayout.fontSize <= 12;
    hScroller.setFormat({.font = tiny ? "LEDfont" : "arialb",
                         .size = tiny ? 8.0 : lineLayout.fontSize,
                         .colour = white});
    hScroller.setSize(width() + HORIZONTAL_LABEL_GUTTER, lineLayout.fontSize + 12);
}

void TextScroller::showHorizontalText(const QString& text) {
    static const QRegularExpression lineBreaks(R"([\r\n\x08]+)");
    hScroller.setText(QString(text).replace(lineBreaks, " "));
    hScroller.setScrollH(0);
}

void TextScroller::initializeHorizontalScrollTimer(int speedCode) {
    const CrawlSpeed& speed = crawlSpeeds[std::clamp(speedCode, 0, 2)];
    HORIZONTAL_STEP_SPEED = static_cast<int>(speed.pixels + width() / speed.widthPerPixel);
    earliestCrawlStop = context.clock.elapsed() + pagePeriod();
    hScrollTimer.restart(speed.period);
}

void TextScroller::stepCrawl() {
    hScroller.setScrollH(hScroller.scrollH() + HORIZONTAL_STEP_SPEED);
    // A text with little or no way to go would be gone before anyone could read it.
    if (hScroller.scrollH() >= hScroller.maxScrollH() &&
        context.clock.elapsed() >= earliestCrawlStop)
        horizontalScrollStop();
}

void TextScroller::horizontalScrollStop() {
    hScrollTimer.stop();
    hScroller.setText({});
    running = false;
    scrollComplete();
}

} // namespace signage
