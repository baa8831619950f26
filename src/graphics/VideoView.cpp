#include "graphics/VideoView.h"

#include "graphics/VideoDecoder.h"
#include "platform/Diagnostics.h"

#include <QBackingStore>
#include <QGraphicsScene>
#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstring>

namespace signage {
namespace {

/// Frames are drawn in place again once the picture has been repainted whole this many times in a
/// row where it could have been drawn in place, with nothing above it changed.
constexpr unsigned quietFramesBeforeInPlace = 15;

/// Something above the video that has changed before this many of the last eight whole repaints,
/// the latest among them, is taken for an animation, whose pictures must not wait while a frame is
/// converted on the event loop. A repaint on a busy loop may serve a frame and such a change at
/// once; a move, turn, resize or fade is seen then, a change of content alone is not.
constexpr int busyPaintsBeforeAside = 3;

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
    placed.reset();
    kept = {};
    beneath.clear();
    inPlaceWanted = false;
    quietFrames = 0;
    changedAbove = false;
    busyPaints = 0;
    if (std::exchange(latest, Latest::Nowhere) != Latest::Nowhere)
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

void VideoView::setHandOverAhead(std::chrono::milliseconds ahead) {
    handOverAhead = ahead;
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
    return latest != Latest::Nowhere ? Content::Opaque : Content::None;
}

Picture VideoView::picture(const QRectF&) {
    return {frame, contentRect()};
}

void VideoView::resized() {
    steer();
}

void VideoView::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    const bool wasInPlaceWanted = inPlaceWanted;
    paintPicture(painter, option, widget);
    // The decoder hears of a new wish once the frame that is due has been drawn: told before, it
    // could convert that frame too, while the loop waited for it.
    if (inPlaceWanted != wasInPlaceWanted)
        steer();
}

void VideoView::paintPicture(QPainter* painter, const QStyleOptionGraphicsItem* option,
                             QWidget* widget) {
    QPaintEngine* engine = painter->paintEngine();
    QBackingStore* store = widget ? widget->backingStore() : nullptr;
    const bool intoWindow = engine && store && engine->paintDevice() == store->paintDevice() &&
                            store->paintDevice()->devType() == QInternal::Image;
    const std::optional<Placement> place =
        intoWindow ? placement(*painter, *static_cast<QImage*>(store->paintDevice()))
                   : std::nullopt;
    if (place && paintInWindow(*painter, *place, widget))
        return;
    if (intoWindow && !place)
        drawAside();
    if ((latest == Latest::Decoder || latest == Latest::Window) && decoder) {
        if (QImage drawn = decoder->drawn(pixelSize()); !drawn.isNull()) {
            frame = std::move(drawn);
            latest = Latest::Frame;
            placed.reset();
        }
    }
    Visual::paint(painter, option, widget);
}

QVariant VideoView::itemChange(GraphicsItemChange change, const QVariant& value) {
    // Unseen, the view is not painted, and whatever is painted in its place overwrites the picture
    // that the window holds for it.
    const bool unseen = (change == ItemVisibleHasChanged && !value.toBool()) ||
                        (change == ItemOpacityHasChanged && value.toDouble() == 0);
    if (unseen) {
        keepPictureFromWindow();
        placed.reset();
    }
    return Visual::itemChange(change, value);
}

bool VideoView::paintInWindow(QPainter& painter, const Placement& place, QWidget* widget) {
    const Surroundings around = surroundings(painter.deviceTransform(), place.rect);
    const QRegion shown = QRegion(place.rect) & place.exposed;
    if (std::exchange(lookAbove, around.look) != around.look)
        changedAbove = true;
    if (shown == QRegion(place.rect)) {
        if (clearedForPaint(place)) {
            // Such a window keeps no picture from one paint to the next, so the view's frames go
            // through images of their own from now on.
            windowClears = true;
            return false;
        }
        countPaintShownWhole();
        return paintWhole(painter, place, around, widget);
    }
    changedAbove = true;
    if (placed && placed->rect == place.rect && (shown - kept).isEmpty()) {
        // What the visuals above covered is laid back for them. A frame that is due waits for the
        // repaint of the whole picture: drawn now, it would show only here.
        if (around.blendsAbove && !placed->opaque)
            makeKeptOpaque();
        restoreBeneath(painter);
        return true;
    }
    // Only a visual above repaints itself, over a picture copied from a frame of the view's own,
    // which the painter copies again: nothing stands in the way of drawing in place.
    if (!placed && (shown - around.above).isEmpty())
        return false;
    // Something has changed over the picture where none of its pixels were kept. What is shown
    // here now may come from a later frame than the rest, which is therefore repainted from the
    // same frame straight after.
    if (latest == Latest::Decoder || latest == Latest::Window)
        update();
    drawAside();
    return false;
}

bool VideoView::paintWhole(QPainter& painter, const Placement& place, const Surroundings& around,
                           QWidget* widget) {
    if (latest == Latest::Decoder || (latest == Latest::Window && !heldInWindow(place, around)))
        return drawInPlace(place, around, widget);
    if (latest != Latest::Window)
        return false;
    // Converted again, the picture could come from a frame that libmpv holds for later.
    if (around.blendsAbove && !placed->opaque)
        makeKeptOpaque();
    restoreBeneath(painter);
    keepBeneath(place.pixels, around.above);
    return true;
}

std::optional<VideoView::Placement> VideoView::placement(QPainter& painter, QImage& window) const {
    if (latest == Latest::Nowhere || windowClears ||
        !VideoDecoder::drawsInto(window.format(), window.width()) || filtered() ||
        painter.opacity() < 1)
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
    // libmpv may write the padding between rows, which here would be the window's own pixels, or
    // the frame that a Wayland compositor's window decorations lie in beside them.
    if (rect.left() != 0 || rect.width() != window.width() ||
        window.bytesPerLine() != qsizetype(window.width()) * 4 || rect.top() < 0 ||
        rect.bottom() >= window.height())
        return {};
    if (painter.hasClipping() && !(QRegion(rect) - toWindow.map(painter.clipRegion())).isEmpty())
        return {};
    const QRegion exposed = painter.paintEngine()->systemClip();
    return Placement{window, rect, exposed.isEmpty() ? QRegion(window.rect()) : exposed};
}

VideoView::Surroundings VideoView::surroundings(const QTransform& toWindow,
                                                const QRect& rect) const {
    const QTransform sceneToWindow = sceneTransform().inverted() * toWindow;
    Surroundings around;
    bool below = false;
    // Only the query by area sorts what it gives.
    const QList<QGraphicsItem*> items =
        scene()->items(sceneBoundingRect(), Qt::IntersectsItemBoundingRect, Qt::DescendingOrder);
    for (const QGraphicsItem* item : items) {
        if (item == this) {
            below = true;
            continue;
        }
        // One that cannot be seen is repainted whole when it can be, like everything below it.
        if (!item->isVisible() || item->effectiveOpacity() == 0 ||
            item->flags().testFlag(ItemHasNoContents))
            continue;
        if (below) {
            around.paintsBelow = true;
            break;
        }
        const QSizeF size = item->boundingRect().size();
        around.look = qHashMulti(around.look, item, item->sceneTransform(),
                                 item->effectiveOpacity(), size.width(), size.height());
        const auto* visual = dynamic_cast<const Visual*>(item);
        around.blendsAbove =
            around.blendsAbove || !visual || visual->inheritedBlendMode() != BlendMode::Normal;
        around.above += sceneToWindow.mapRect(item->sceneBoundingRect())
                            .toAlignedRect()
                            .adjusted(-antialiasingMargin, -antialiasingMargin, antialiasingMargin,
                                      antialiasingMargin) &
                        rect;
    }
    // The stage paints its background wherever the visuals leave a gap, which a clipping group
    // above the picture may do.
    const auto* top = dynamic_cast<const Visual*>(topLevelItem());
    around.paintsBelow = around.paintsBelow || !top ||
                         !top->covers(sceneTransform().mapRect(contentRect()).toAlignedRect());
    return around;
}

bool VideoView::heldInWindow(const Placement& place, const Surroundings& around) const {
    // A backing store may hand out other pixels for each repaint, but carries their content over
    // while their size stays.
    return placed && placed->rect == place.rect && placed->windowSize == place.pixels.size() &&
           placed->format == place.pixels.format() && !around.paintsBelow &&
           (!around.blendsAbove || placed->opaque || (around.above - kept).isEmpty());
}

bool VideoView::clearedForPaint(const Placement& place) const {
    // A backing store with alpha may make what is repainted transparent first, as Qt's frame
    // buffer screens do, where every pixel drawn in place is opaque. What was kept is laid back
    // anyway.
    if (latest != Latest::Window || !placed || placed->rect != place.rect)
        return false;
    const QRegion open = QRegion(place.rect) - kept;
    return place.pixels.hasAlphaChannel() && !open.isEmpty() &&
           qAlpha(place.pixels.pixel(open.begin()->topLeft())) != 255;
}

bool VideoView::drawInPlace(const Placement& place, const Surroundings& around, QWidget* widget) {
    QImage& pixels = place.pixels;
    // Without alpha of its own, the window's fourth byte is read only by visuals above that blend
    // by a mode.
    const auto alpha =
        around.blendsAbove ? VideoDecoder::Alpha::Opaque : VideoDecoder::Alpha::Undefined;
    if (!decoder || !decoder->draw(pixels.scanLine(place.rect.top()), place.rect.size(),
                                   pixels.bytesPerLine(), pixels.format(), alpha))
        return false;
    // Nothing else holds the picture now, and the decoder can let go of its frames.
    frame = {};
    latest = Latest::Window;
    placed = Placed{place.rect, pixels.size(), pixels.format(),
                    around.blendsAbove || pixels.hasAlphaChannel(), widget};
    keepBeneath(pixels, around.above);
    return true;
}

void VideoView::keepBeneath(const QImage& window, const QRegion& area) {
    kept = area;
    std::size_t count = 0;
    for (const QRect& rect : area) {
        if (count == beneath.size())
            beneath.emplace_back();
        auto& [at, pixels] = beneath[count++];
        at = rect;
        // The same areas come back at every frame, and so does their memory.
        if (pixels.size() != rect.size() || pixels.format() != window.format()) {
            pixels = window.copy(rect);
            continue;
        }
        const auto bytes = [&](int pixelCount) {
            return std::size_t(pixelCount) * window.depth() / 8;
        };
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(pixels.scanLine(y),
                        window.constScanLine(rect.top() + y) + bytes(rect.left()),
                        bytes(rect.width()));
    }
    beneath.resize(count);
}

void VideoView::makeKeptOpaque() {
    for (auto& [rect, pixels] : beneath)
        VideoDecoder::makeOpaque(pixels);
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

bool VideoView::onlyInWindow() const {
    return latest == Latest::Window || (latest == Latest::Decoder && frame.isNull());
}

void VideoView::keepPictureFromWindow() {
    if (!onlyInWindow() || !placed || !placed->widget || !placed->widget->backingStore())
        return;
    QPaintDevice* device = placed->widget->backingStore()->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto& window = *static_cast<const QImage*>(device);
    if (window.size() != placed->windowSize || window.format() != placed->format)
        return;
    QImage picture = window.copy(placed->rect);
    QPainter painter(&picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (const auto& [rect, pixels] : beneath)
        painter.drawImage(rect.topLeft() - placed->rect.topLeft(), pixels);
    painter.end();
    if (!placed->opaque)
        VideoDecoder::makeOpaque(picture);
    frame = std::move(picture);
    // A frame that is due stays due, for the next paint to draw.
    if (latest == Latest::Window)
        latest = Latest::Frame;
    placed.reset();
}

void VideoView::countPaintShownWhole() {
    // While a visual above animates, frames are converted on the decoder's thread, and the event
    // loop only copies them: drawn in place, each would hold up the animation's next picture for
    // as long as its conversion takes.
    busyPaints = std::uint8_t(busyPaints << 1 | unsigned(std::exchange(changedAbove, false)));
    if (busyPaints & 1) {
        quietFrames = 0;
        if (std::popcount(busyPaints) >= busyPaintsBeforeAside)
            inPlaceWanted = false;
        return;
    }
    quietFrames = std::min(quietFrames + 1, quietFramesBeforeInPlace);
    if (quietFrames == quietFramesBeforeInPlace)
        inPlaceWanted = true;
}

void VideoView::drawAside() {
    quietFrames = 0;
    inPlaceWanted = false;
}

VideoWishes VideoView::wishes() const {
    return {wantsToPlay, loops, loudness, rewinds, pixelSize(), inPlaceWanted, handOverAhead};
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
    // A picture drawn in place goes with the decoder, which alone could draw it again.
    if (onlyInWindow()) {
        latest = Latest::Nowhere;
        update();
    } else if (latest == Latest::Decoder) {
        latest = Latest::Frame;
    }
    placed.reset();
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
        latest = Latest::Decoder;
        update();
    }
    if (!ticket.expired() && !news.frame.isNull()) {
        frame = std::move(news.frame);
        latest = Latest::Frame;
        placed.reset();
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
        keepPictureFromWindow();
        close();
        context.diagnostics.report("Cannot play the video " + location + ": " + *news.error);
        failed();
    }
}

} // namespace signage
