#include "graphics/VideoView.h"

#include "graphics/VideoDecoder.h"
#include "platform/Diagnostics.h"

#include <QBackingStore>
#include <QGraphicsScene>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cmath>

namespace signage {
namespace {

/// Frames are drawn in place again once this many in a row could have been.
constexpr int quietFramesBeforeInPlace = 15;

/// The graphics view repaints this much around a visual that has changed.
constexpr int antialiasingMargin = 2;

} // namespace

VideoView::VideoView(const GraphicsContext& context, Visual* parent)
    : Visual(parent), context(context) {}

VideoView::~VideoView() {
    close();
}

void VideoView::loadBackEnd() {
    context.decoders.stream(&VideoDecoder::loadLibrary);
}

void VideoView::setSource(const QString& source) {
    close();
    location = source;
    wantsToPlay = false;
    frame = {};
    frameCurrent = frameDue = inPlace = inPlaceWanted = false;
    beneath.clear();
    covered = {};
    quietFrames = 0;
    if (std::exchange(pictured, false))
        update();
    if (source.isEmpty())
        return;
    state = State::Opening;
    awaited = true;
    wantsToPlay = autoPlaying;
    session = context.decoders.begin([this] { open(); });
}

void VideoView::setAutoPlay(bool autoPlay) {
    autoPlaying = autoPlay;
    if (autoPlay && state == State::Opening)
        play();
}

void VideoView::setLooping(bool looping) {
    loops = looping;
    steer();
}

void VideoView::setVolume(double volume) {
    loudness = volume > 0 ? std::min(volume, 1.0) : 0;
    steer();
}

void VideoView::play() {
    if (state == State::Completed)
        stop();
    wantsToPlay = true;
    steer();
}

void VideoView::pause() {
    wantsToPlay = false;
    steer();
}

void VideoView::stop() {
    if (state == State::Completed)
        state = State::Open;
    ++rewinds;
    pause();
}

Visual::Content VideoView::content() const {
    return pictured ? Content::Opaque : Content::None;
}

Picture VideoView::picture(const QRectF&) {
    return {frame, contentRect()};
}

void VideoView::resized() {
    steer();
}

void VideoView::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    QPaintEngine* engine = painter->paintEngine();
    QBackingStore* store = widget ? widget->backingStore() : nullptr;
    const bool intoWindow = engine && store && engine->paintDevice() == store->paintDevice() &&
                            store->paintDevice()->devType() == QInternal::Image;
    const std::optional<Placement> place =
        intoWindow ? placement(*painter, *static_cast<QImage*>(store->paintDevice()))
                   : std::nullopt;
    if (place) {
        const QRegion shown = QRegion(place->rect) & place->exposed;
        if (shown == QRegion(place->rect)) {
            covered = areaAbove(painter->deviceTransform(), place->rect, &blendedAbove);
            countFrameShownWhole();
            if ((frameDue || !frameCurrent) && drawInPlace(*place))
                return;
        } else if ((shown - covered).isEmpty()) {
            // A frame that is due waits for the repaint of the whole picture: drawn now, it would
            // show only here.
            if (inPlace && placed == place->rect) {
                restoreBeneath(*painter);
                return;
            }
        } else {
            // Something has changed over the video where none of its pixels were kept.
            quietFrames = 0;
            wantInPlace(false);
        }
    } else if (intoWindow) {
        wantInPlace(false);
    }

    if (pictured && (frameDue || !frameCurrent) && decoder) {
        frame = decoder->drawn(pixelSize());
        frameCurrent = !frame.isNull();
        frameDue = inPlace = false;
    }
    Visual::paint(painter, option, widget);
}

std::optional<VideoView::Placement> VideoView::placement(QPainter& painter, QImage& window) const {
    if (!pictured || window.depth() != 32 || filtered() || painter.opacity() < 1)
        return {};
    const QTransform toWindow = painter.deviceTransform();
    if (toWindow.type() > QTransform::TxScale || toWindow.m11() <= 0 || toWindow.m22() <= 0)
        return {};
    const QRectF exact = toWindow.mapRect(contentRect());
    const QRect rect = exact.toRect();
    constexpr double slack = 0.01;
    if (std::abs(exact.left() - rect.left()) > slack ||
        std::abs(exact.top() - rect.top()) > slack ||
        std::abs(exact.width() - rect.width()) > slack ||
        std::abs(exact.height() - rect.height()) > slack)
        return {};
    // libmpv may write the padding between rows, which here would be the window's own pixels.
    if (rect.left() != 0 || rect.width() != window.width() || rect.top() < 0 ||
        rect.bottom() >= window.height())
        return {};
    if (painter.hasClipping() && !(QRegion(rect) - toWindow.map(painter.clipRegion())).isEmpty())
        return {};
    const QRegion exposed = painter.paintEngine()->systemClip();
    return Placement{window, rect, exposed.isEmpty() ? QRegion(window.rect()) : exposed};
}

QRegion VideoView::areaAbove(const QTransform& toWindow, const QRect& rect, bool* blends) const {
    const QTransform sceneToWindow = sceneTransform().inverted() * toWindow;
    QRegion area;
    *blends = false;
    // Only the query by area sorts what it gives.
    const QList<QGraphicsItem*> items =
        scene()->items(sceneBoundingRect(), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder);
    for (const QGraphicsItem* item : items) {
        if (item == this)
            break;
        // One that cannot be seen is repainted whole when it can be, like everything below it.
        if (!item->isVisible() || item->effectiveOpacity() == 0 ||
            item->flags().testFlag(ItemHasNoContents))
            continue;
        const auto* visual = dynamic_cast<const Visual*>(item);
        *blends = *blends || !visual || visual->inheritedBlendMode() != BlendMode::Normal;
        area += sceneToWindow.mapRect(item->sceneBoundingRect())
                    .toAlignedRect()
                    .adjusted(-antialiasingMargin, -antialiasingMargin, antialiasingMargin,
                              antialiasingMargin) &
                rect;
    }
    return area;
}

bool VideoView::drawInPlace(const Placement& place) {
    QImage& pixels = place.pixels;
    // The window's own fourth byte is read only by visuals above that blend by a mode.
    const auto alpha = blendedAbove ? VideoDecoder::Alpha::Opaque : VideoDecoder::Alpha::Undefined;
    if (!decoder || !decoder->draw(pixels.scanLine(place.rect.top()), place.rect.size(),
                                   pixels.bytesPerLine(), alpha))
        return false;
    // Nothing else holds the picture now, and the decoder can let go of its frames.
    frame = {};
    frameCurrent = frameDue = false;
    inPlace = true;
    placed = place.rect;
    beneath.clear();
    for (const QRect& rect : covered)
        beneath.emplace_back(rect, pixels.copy(rect));
    return true;
}

void VideoView::restoreBeneath(QPainter& painter) const {
    painter.save();
    // From the window's pixels to the painter's own coordinates, which start at the viewport.
    painter.setWorldTransform(painter.deviceTransform().inverted() * painter.worldTransform());
    // The kept pixels replace what is there, whatever the window's format makes of their alpha.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto& [rect, pixels] : beneath)
        painter.drawImage(rect.topLeft(), pixels);
    painter.restore();
}

void VideoView::countFrameShownWhole() {
    if (++quietFrames >= quietFramesBeforeInPlace)
        wantInPlace(true);
}

void VideoView::wantInPlace(bool wanted) {
    if (std::exchange(inPlaceWanted, wanted) != wanted)
        steer();
}

VideoWishes VideoView::wishes() const {
    return {wantsToPlay, loops, loudness, rewinds, pixelSize(), inPlaceWanted};
}

void VideoView::open() {
    // libmpv refuses to start otherwise, and Qt has set the locale from the environment.
    if (qstrcmp(std::setlocale(LC_NUMERIC, nullptr), "C") != 0)
        std::setlocale(LC_NUMERIC, "C");

    decoder = std::make_shared<VideoDecoder>(
        location, wishes(), [this, &pool = context.decoders, ticket = std::weak_ptr(session)] {
            pool.post(ticket, [this] { hear(decoder->takeNews()); });
        });
    context.decoders.stream([decoder = decoder] { decoder->run(); });
}

void VideoView::close() {
    // A picture drawn in place goes with the decoder.
    if (pictured && !frameCurrent) {
        pictured = false;
        update();
    }
    if (decoder)
        decoder->finish();
    decoder.reset();
    session.reset();
    state = State::Idle;
    awaited = false;
}

void VideoView::steer() {
    if (decoder)
        decoder->steer(wishes());
}

void VideoView::hear(VideoNews news) {
    // A listener may change the source or destroy the view, and either ends the session.
    const std::weak_ptr ticket = session;

    if (state == State::Opening && (news.opened || !news.frame.isNull())) {
        state = State::Open;
        ready();
    }
    if (!ticket.expired() && news.frameDue) {
        frameDue = true;
        update();
    }
    if (!ticket.expired() && !news.frame.isNull()) {
        frame = std::move(news.frame);
        frameCurrent = pictured = true;
        frameDue = inPlace = false;
        update();
        session->pending = false;
        if (std::exchange(awaited, false))
            firstFrame();
    }
    if (!ticket.expired() && news.endedAfterRewinds == rewinds && state == State::Open) {
        state = State::Completed;
        pause();
        completed();
    }
    if (!ticket.expired() && news.error) {
        close();
        context.diagnostics.report("Cannot play the video " + location + ": " + *news.error);
        failed();
    }
}

} // namespace signage
