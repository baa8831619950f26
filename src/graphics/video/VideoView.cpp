#include "graphics/video/VideoView.h"

#include "graphics/video/FrameConversion.h"
#include "graphics/video/VideoDecoder.h"
#include "platform/Clock.h"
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

/// The graphics view repaints this much around a visual that has changed.
constexpr int antialiasingMargin = 2;

/// Frames further apart than this, as those of a clip of sound alone or of a stalled decoder, leave
/// a changing filter to show at once.
constexpr std::chrono::milliseconds longestFrameGap{250};

/// Whether a widget that is painted after `widget` lies over `area`, which is in its coordinates.
bool underWidgets(const QWidget& widget, const QRectF& area) {
    QRect rect = area.toAlignedRect();
    for (const QWidget* child = &widget; !child->isWindow() && child->parentWidget();
         child = child->parentWidget()) {
        rect.translate(child->pos());
        // Siblings are painted in the order of the list.
        const QObjectList& siblings = child->parentWidget()->children();
        for (auto later = siblings.begin() + siblings.indexOf(child) + 1; later != siblings.end();
             ++later) {
            const auto* sibling = qobject_cast<const QWidget*>(*later);
            if (sibling && !sibling->isWindow() && sibling->isVisible() &&
                sibling->geometry().intersects(rect))
                return true;
        }
    }
    return false;
}

} // namespace

VideoView::VideoView(const GraphicsContext& context, Visual* parent)
    : Visual(parent), context(context),
      filtersDue(
          context.clock, longestFrameGap, [this] { showNewFilters(); }, Timer::Mode::Once) {}

VideoView::~VideoView() {
    close();
}

void VideoView::loadBackEnd() {
    context.decoders.stream(&VideoDecoder::loadLibrary);
}

void VideoView::setSource(const QString& source) {
    close();
    lastFrameAt.reset();
    showNewFilters();
    location = source;
    wantsToPlay = false;
    frame = {};
    placed.clear();
    // A new video's frames start aside.
    route.aside();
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
    // The decoder holds a frame for a second at the most.
    handOverAhead =
        std::clamp(ahead, std::chrono::milliseconds(0), std::chrono::milliseconds(1000));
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

bool VideoView::showsFrames() const {
    return playing() && lastFrameAt && context.clock.elapsed() - *lastFrameAt < longestFrameGap;
}

Picture VideoView::picture(const QRectF&) {
    return {frame, contentRect()};
}

void VideoView::resized() {
    steer();
}

void VideoView::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
    const bool wasInPlace = route.inPlace();
    paintPicture(painter, option, widget);
    // The decoder hears of a new wish once the frame that is due has been drawn: told before, it
    // could convert that frame too, while the loop waited for it.
    if (route.inPlace() != wasInPlace)
        steer();
}

void VideoView::paintPicture(QPainter* painter, const QStyleOptionGraphicsItem* option,
                             QWidget* widget) {
    QPaintEngine* engine = painter->paintEngine();
    QBackingStore* store = widget ? widget->backingStore() : nullptr;
    const bool intoWindow = engine && store && engine->paintDevice() == store->paintDevice() &&
                            store->paintDevice()->devType() == QInternal::Image;
    std::optional<Placement> place =
        intoWindow ? placement(*painter, *static_cast<QImage*>(store->paintDevice()))
                   : std::nullopt;
    // A widget over the picture is painted after the view, over pixels that the view cannot lay
    // back when it goes, so the picture leaves the window while it is still whole there: not where
    // something beneath has just painted over it, and the frame is converted again instead.
    if (place && underWidgets(*widget, painter->worldTransform().mapRect(contentRect()))) {
        if (clearedForPaint(*place))
            windowClears = true;
        else if (!surroundings(painter->deviceTransform(), place->rect).paintsBelow)
            keepPictureFromWindow();
        place.reset();
    }
    if (place && paintInWindow(*painter, *place, widget))
        return;
    if (intoWindow && !place)
        route.aside();
    if ((latest == Latest::Decoder || latest == Latest::Window) && decoder) {
        if (QImage drawn = decoder->drawn(pixelSize()); !drawn.isNull()) {
            frame = std::move(drawn);
            latest = Latest::Frame;
            placed.forget();
        }
    }
    Visual::paint(painter, option, widget);
}

void VideoView::unseen() {
    // Whatever is painted in the view's place overwrites the picture that the window holds for it.
    keepPictureFromWindow();
    placed.forget();
}

bool VideoView::paintInWindow(QPainter& painter, const Placement& place, QWidget* widget) {
    const Surroundings around = surroundings(painter.deviceTransform(), place.rect);
    const QRegion shown = QRegion(place.rect) & place.exposed;
    route.lookAbove(around.look);
    if (shown == QRegion(place.rect)) {
        if (clearedForPaint(place)) {
            // Such a window keeps no picture from one paint to the next, so the view's frames go
            // through images of their own from now on.
            windowClears = true;
            return false;
        }
        route.wholeRepainted();
        return paintWhole(painter, place, around, widget);
    }
    route.partRepainted();
    if (placedAt(place) && (shown - placed.kept()).isEmpty()) {
        // What the visuals above covered is laid back for them. A frame that is due waits for the
        // repaint of the whole picture: drawn now, it would show only here.
        placed.restoreBeneath(painter, around.blendsAbove);
        return true;
    }
    // Only a visual above repaints itself, over a picture copied from a frame of the view's own,
    // which the painter copies again: nothing stands in the way of drawing in place.
    if (!placed.placed() && (shown - around.above).isEmpty())
        return false;
    // Something has changed over the picture where none of its pixels were kept. What is shown
    // here now may come from a later frame than the rest, which is therefore repainted from the
    // same frame straight after.
    if (latest == Latest::Decoder || latest == Latest::Window)
        update();
    route.aside();
    return false;
}

bool VideoView::paintWhole(QPainter& painter, const Placement& place, const Surroundings& around,
                           QWidget* widget) {
    if (latest == Latest::Decoder || (latest == Latest::Window && !heldInWindow(place, around)))
        return drawInPlace(place, around, widget);
    if (latest != Latest::Window)
        return false;
    // Converted again, the picture could come from a frame that libmpv holds for later.
    placed.restoreBeneath(painter, around.blendsAbove);
    placed.keepBeneath(place.pixels, around.above);
    return true;
}

std::optional<VideoView::Placement> VideoView::placement(QPainter& painter, QImage& window) const {
    if (latest == Latest::Nowhere || windowClears || !decoder ||
        !decoder->drawsInto(window.format(), window.width()) || filtered() || painter.opacity() < 1)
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
    return placedAt(place) && placed.sameWindow(place.pixels) && !around.paintsBelow &&
           (!around.blendsAbove || placed.opaque() || (around.above - placed.kept()).isEmpty());
}

bool VideoView::clearedForPaint(const Placement& place) const {
    // A backing store with alpha may make what is repainted transparent first, as Qt's frame
    // buffer screens do.
    return latest == Latest::Window && placedAt(place) &&
           placed.clearedIn(place.pixels, place.exposed);
}

bool VideoView::drawInPlace(const Placement& place, const Surroundings& around, QWidget* widget) {
    QImage& pixels = place.pixels;
    // Without alpha of its own, the window's fourth byte is read only by visuals above that blend
    // by a mode.
    const auto alpha = around.blendsAbove ? FourthByte::Opaque : FourthByte::Undefined;
    if (!decoder || !decoder->draw(pixels.scanLine(place.rect.top()), place.rect.size(),
                                   pixels.bytesPerLine(), pixels.format(), alpha))
        return false;
    // Nothing else holds the picture now, and the decoder can let go of its frames.
    frame = {};
    latest = Latest::Window;
    placed.place(pixels, place.rect, around.blendsAbove || pixels.hasAlphaChannel(), widget,
                 around.above);
    return true;
}

bool VideoView::placedAt(const Placement& place) const {
    return placed.placed() && placed.rect() == place.rect;
}

bool VideoView::onlyInWindow() const {
    return latest == Latest::Window || (latest == Latest::Decoder && frame.isNull());
}

void VideoView::keepPictureFromWindow() {
    if (!onlyInWindow())
        return;
    QImage picture = placed.takeOut();
    if (picture.isNull())
        return;
    frame = std::move(picture);
    // A frame that is due stays due, for the next paint to draw.
    if (latest == Latest::Window)
        latest = Latest::Frame;
}

VideoWishes VideoView::wishes() const {
    return {wantsToPlay, loops, loudness, rewinds, pixelSize(), route.inPlace(), handOverAhead};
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
    placed.forget();
    if (decoder)
        decoder->finish();
    decoder.reset();
    session.reset();
    state = State::Idle;
    awaited = false;
}

void VideoView::steer() {
    // No frame may come to take them up.
    if (!playing())
        showNewFilters();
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
    if (!ticket.expired() && (news.frameDue || !news.frame.isNull())) {
        lastFrameAt = context.clock.elapsed();
        showNewFilters();
    }
    if (!ticket.expired() && news.frameDue) {
        latest = Latest::Decoder;
        update();
    }
    if (!ticket.expired() && !news.frame.isNull()) {
        frame = std::move(news.frame);
        latest = Latest::Frame;
        placed.forget();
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
        showNewFilters();
        context.diagnostics.report("Cannot play the video " + location + ": " + *news.error);
        failed();
    }
}

} // namespace signage
