/*
 * Builds the black window, a graphics view inside it and the scene whose root is the surface. Each
 * change of window size, surface size or offset goes through `layOut`, which sizes the surface and
 * places the view. During a hold the view paints a grabbed pixmap instead of the scene, until the
 * timer or `releasePicture` drops it.
 */
#include "graphics/Stage.h"

#include "graphics/text/FontLibrary.h"
#include "graphics/video/DecoderPool.h"
#include "platform/Clock.h"

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEvent>
#include <QScreen>

#include <optional>

namespace signage {
namespace {

// Bounds the sides of the view, and the offset in both directions.
constexpr double longestSide = 32000;

/// Shows the scene from its origin, pixel for pixel, or a held picture in its place.
class SurfaceView : public QGraphicsView {
public:
    SurfaceView(QGraphicsScene& scene, const Group& surface, QWidget& window)
        : QGraphicsView(&scene, &window), surface(surface) {
        setFrameShape(NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // A fixed rectangle at the origin, aligned to the top left, keeps the scene from scrolling
        // or shifting as items move. Scene and viewport coordinates are therefore the same.
        setSceneRect(0, 0, 1, 1);
        setInteractive(false);
        setFocusPolicy(Qt::NoFocus);
        setViewportUpdateMode(SmartViewportUpdate);
        viewport()->setAutoFillBackground(false);
        viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void hold() {
        // Only the part inside the window is grabbed, in the view's coordinates. With an offset of
        // -100 and a view wider than the window, the area starts at x = 100, which `heldAt`
        // remembers.
        const QRect area = viewport()->rect() & parentWidget()->rect().translated(-pos());
        if (!isVisible() || area.isEmpty())
            return;
        held = viewport()->grab(area);
        heldAt = area.topLeft();
    }

    void release() {
        if (held.isNull())
            return;
        held = {};
        // Repaints asked for during the hold drew only the pixmap, so the whole viewport has to be
        // painted afresh.
        viewport()->update();
    }

private:
    void paintEvent(QPaintEvent* event) override {
        if (held.isNull())
            QGraphicsView::paintEvent(event);
        else
            QPainter(viewport()).drawPixmap(heldAt, held);
    }

    void drawBackground(QPainter* painter, const QRectF& area) override {
        // Black is needed wherever the surface does not cover the area, because the viewport is
        // marked opaque and Qt does not clear it beforehand.
        if (!surface.covers(area.toAlignedRect() & viewport()->rect()))
            painter->fillRect(area, Qt::black);
    }

    const Group& surface;
    QPixmap held;
    QPoint heldAt;
};

class Window : public QWidget {
public:
    explicit Window(std::function<void()> resized) : resized(std::move(resized)) {}

private:
    void resizeEvent(QResizeEvent*) override { resized(); }

    // A widget that fills its background by its palette would hand that down to its children.
    void paintEvent(QPaintEvent* event) override {
        QPainter(this).fillRect(event->rect(), Qt::black);
    }

    std::function<void()> resized;
};

} // namespace

// The order of the members matters. `context` refers to the fonts and decoders before it, and
// `view` takes the scene, surface and window. Destruction runs backwards: the timer goes before
// the view that it releases, the view before its parent window, and the surface before the scene,
// which would otherwise delete it as its own item.
struct Stage::Parts {
    Parts(Clock& clock, Diagnostics& diagnostics)
        : decoders(diagnostics), context{clock, diagnostics, fonts, decoders},
          holdTimer(
              clock, longestHold, [this] { view.release(); }, Timer::Mode::Once) {
        scene.setItemIndexMethod(QGraphicsScene::NoIndex);
        scene.setSceneRect(0, 0, 1, 1);
        scene.addItem(&surface);
        window.setAttribute(Qt::WA_OpaquePaintEvent);
        layOut();
    }

    void layOut() {
        // Without a size of its own the surface follows the window. Only the view is bounded: a
        // surface 40000 wide keeps that width, but 32000 of it are shown.
        surface.setSize(surfaceSize.value_or(window.size()));
        view.setGeometry({offset, surface.size().boundedTo({longestSide, longestSide}).toSize()});
    }

    FontLibrary fonts;
    DecoderPool decoders;
    GraphicsContext context;
    QGraphicsScene scene;
    Group surface;
    std::optional<QSizeF> surfaceSize;
    QPoint offset;
    Window window{[this] { layOut(); }};
    SurfaceView view{scene, surface, window};
    Timer holdTimer;
};

Stage::Stage(Clock& clock, Diagnostics& diagnostics)
    : parts(std::make_unique<Parts>(clock, diagnostics)) {}

Stage::~Stage() = default;

const GraphicsContext& Stage::context() const {
    return parts->context;
}

Group& Stage::surface() {
    return parts->surface;
}

void Stage::setSurfaceSize(QSizeF size) {
    // From here on, resizing the window no longer changes the surface.
    parts->surfaceSize = size;
    parts->layOut();
}

void Stage::setOffset(QPoint offset) {
    const int limit = int(longestSide);
    parts->offset = {std::clamp(offset.x(), -limit, limit), std::clamp(offset.y(), -limit, limit)};
    parts->layOut();
}

QWidget& Stage::window() {
    return parts->window;
}

QWidget& Stage::surfaceWidget() {
    return *parts->view.viewport();
}

QSize Stage::screenSize() const {
    return parts->window.screen()->size();
}

void Stage::showFullScreen() {
    // Without a window manager nobody acts on the request for the full screen or hands out the
    // focus, so the window takes both by itself.
    QWidget& window = parts->window;
    // Changing a flag hides a window that is already visible, so this comes before the call that
    // shows it.
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setGeometry(window.screen()->geometry());
    window.showFullScreen();
    window.activateWindow();
}

void Stage::showWindowed(QSize size) {
    parts->window.resize(size);
    parts->window.show();
}

void Stage::holdPicture() {
    // A second call during a hold neither replaces the picture nor extends the time.
    if (holdingPicture() || !parts->surface.showsAnything())
        return;
    parts->view.hold();
    parts->holdTimer.start();
}

void Stage::releasePicture() {
    parts->holdTimer.stop();
    parts->view.release();
}

bool Stage::holdingPicture() const {
    // The timer decides, not the pixmap, which is null when the view was hidden at the start of
    // the hold.
    return parts->holdTimer.running();
}

} // namespace signage
