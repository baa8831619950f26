/*
 * Turns size, skew, stretch and filters into what the graphics scene needs: an item transform, a
 * bounding rectangle and a painted picture. Setters clamp their input and do nothing if the value
 * stays the same. Filters and stretch then go through `inherit`, which merges them with the
 * parent's result, stores that in `inherited` and passes it down the tree. Painting reads `shown`
 * instead, which can lag behind `inherited` for visuals that show frames. Children are cast to
 * `Visual` unchecked, so no other kind of scene item may be put under one.
 */
#include "graphics/Visual.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace signage {
namespace {

/// Far beyond any display, yet safe to turn into whole pixels.
constexpr double longestSide = 1e7;
constexpr double strongestBlur = 255;
// The tangent taken in `applyTransform` grows without bound towards 90 degrees; at 89 it is still
// only about 57.
constexpr double steepestSkew = 89;
constexpr double mostPixelsASide = 16384;
constexpr double mostPixels = 7680.0 * 4320;

// Not a number becomes 0 rather than `low`, so each range passed in has to include 0.
double within(double value, double low, double high) {
    return std::isnan(value) ? 0 : std::clamp(value, low, high);
}

QPainter::CompositionMode compositionOf(BlendMode mode) {
    static constexpr std::pair<BlendMode, QPainter::CompositionMode> compositions[] = {
        {BlendMode::Multiply, QPainter::CompositionMode_Multiply},
        {BlendMode::Screen, QPainter::CompositionMode_Screen},
        {BlendMode::Add, QPainter::CompositionMode_Plus},
        {BlendMode::Darken, QPainter::CompositionMode_Darken},
        {BlendMode::Lighten, QPainter::CompositionMode_Lighten},
        {BlendMode::Difference, QPainter::CompositionMode_Difference},
        {BlendMode::Overlay, QPainter::CompositionMode_Overlay},
        {BlendMode::HardLight, QPainter::CompositionMode_HardLight},
    };
    for (const auto& [blend, composition] : compositions) {
        if (blend == mode)
            return composition;
    }
    return QPainter::CompositionMode_SourceOver;
}

/// The one tint that has the effect of `first` followed by `second`.
Tint combined(Tint first, Tint second) {
    // Besides keeping the other tint exact, this keeps the division below from meeting an amount
    // of 0.
    if (first.amount == 0 || second.amount == 0)
        return first.amount == 0 ? second : first;
    // What shows through is the product of what each tint lets through. Two tints of 0.5 give
    // 0.75, and the second colour weighs 0.5 / 0.75, two thirds, as it lies over the first.
    const double amount = 1 - (1 - first.amount) * (1 - second.amount);
    const auto mix = [&](int (*channel)(QRgb)) {
        return qRound(
            std::lerp(channel(first.colour), channel(second.colour), second.amount / amount));
    };
    return {qRgba(mix(qRed), mix(qGreen), mix(qBlue), 0), amount};
}

/// Halves go the same way whatever rounding errors a chain of transforms has left.
QPoint snapped(QPointF point) {
    const auto snap = [](double value) {
        // Both 10.4999999 and 10.5 become 11. The clamp comes first because the result has to fit
        // an int.
        return qFloor(within(value, -longestSide, longestSide) + 0.501);
    };
    return {snap(point.x()), snap(point.y())};
}

/// A picture that lands on the display at its own size is copied to whole pixels, which is both
/// the fastest way and the only sharp one.
void draw(QPainter& painter, const Picture& picture) {
    const QTransform toDisplay = painter.worldTransform();
    const QRectF target = toDisplay.mapRect(picture.rect);
    const bool upright =
        toDisplay.type() <= QTransform::TxScale && toDisplay.m11() > 0 && toDisplay.m22() > 0;
    if (upright && std::abs(target.width() - picture.image.width()) <= 0.501 &&
        std::abs(target.height() - picture.image.height()) <= 0.501) {
        // The target is already in display pixels, so the item's transform has to go. It is not
        // put back: anything drawn afterwards with this painter would land in display coordinates.
        painter.setWorldTransform({});
        painter.drawImage(snapped(target.topLeft()), picture.image);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing, !upright);
    if (picture.image.size() == QSize(1, 1))
        painter.fillRect(picture.rect, picture.image.pixelColor(0, 0));
    else
        painter.drawImage(picture.rect, picture.image);
}

} // namespace

Visual::Visual(Visual* parent) {
    // Within this constructor virtual calls stop at this class, so a derived class gets no
    // `resized` for the density it takes over from its parent here.
    setParentItem(parent);
}

Visual::~Visual() {
    // The scene item would delete its children.
    if (scene())
        scene()->removeItem(this);
    // `childItems` returns a copy, so detaching children does not disturb the loop. Each child
    // then drops the filters and density it had from here.
    for (QGraphicsItem* child : childItems())
        child->setParentItem(nullptr);
}

void Visual::setSize(QSizeF size) {
    size = {within(size.width(), 0, longestSide), within(size.height(), 0, longestSide)};
    if (size == extent)
        return;
    // The scene has to note the old bounds first, as `boundingRect` is worked out from `extent`.
    prepareGeometryChange();
    extent = size;
    applyTransform();
    resized();
}

void Visual::setSkew(double degrees) {
    degrees = within(degrees, -steepestSkew, steepestSkew);
    if (std::exchange(skewAngle, degrees) != degrees)
        applyTransform();
}

void Visual::setStretch(double horizontal, double vertical) {
    const QSizeF factors(within(horizontal, 0, mostPixelsASide),
                         within(vertical, 0, mostPixelsASide));
    if (std::exchange(stretchFactors, factors) == factors)
        return;
    applyTransform();
    inherit();
}

void Visual::setBlur(double horizontal, double vertical) {
    const QSizeF blur(within(horizontal, 0, strongestBlur), within(vertical, 0, strongestBlur));
    setFilters({blur, filters.tint, filters.blendMode});
}

void Visual::setTint(Tint tint) {
    setFilters({filters.blur, {tint.colour, within(tint.amount, 0, 1)}, filters.blendMode});
}

void Visual::setBlendMode(BlendMode mode) {
    setFilters({filters.blur, filters.tint, mode});
}

bool Visual::showsAnything() const {
    if (!isVisible() || opacity() == 0)
        return false;
    return content() != Content::None ||
           std::ranges::any_of(childItems(), [](const QGraphicsItem* child) {
               return static_cast<const Visual*>(child)->showsAnything();
           });
}

// Errs towards false: two children that each hide half of the area do not count together. Opacity
// is checked from this visual downwards, not in its ancestors.
bool Visual::covers(const QRect& sceneArea) const {
    if (!isVisible() || opacity() < 1 || flags().testFlag(ItemClipsChildrenToShape))
        return false;
    if (content() == Content::Opaque && !filtered()) {
        const QTransform toScene = sceneTransform();
        // The margin forgives rounding: an edge at 1919.995 still reaches 1920.
        if (toScene.type() <= QTransform::TxScale &&
            toScene.mapRect(contentRect()).adjusted(-0.01, -0.01, 0.01, 0.01).contains(sceneArea))
            return true;
    }
    return std::ranges::any_of(childItems(), [&](const QGraphicsItem* child) {
        return static_cast<const Visual*>(child)->covers(sceneArea);
    });
}

QRectF Visual::boundingRect() const {
    const bool blurs = !flags().testFlag(ItemHasNoContents);
    // A blur reaches twice its size on each side: 100 by 50 units with a blur of 10 span -20 to
    // 120 across. Since this reads `shown`, `prepareGeometryChange` must come before any change to
    // it.
    const QSizeF reach = shown.blur * (blurs ? 2 : 0);
    return contentRect().adjusted(-reach.width(), -reach.height(), reach.width(), reach.height());
}

void Visual::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // A visual scaled to nothing has no inverse transform, and nothing to paint either.
    bool invertible = false;
    const QTransform fromDisplay = painter->worldTransform().inverted(&invertible);
    if (!invertible)
        return;
    const Picture plain = picture(fromDisplay.mapRect(QRectF(painter->window())));
    if (plain.image.isNull() || plain.rect.isEmpty())
        return;
    painter->setCompositionMode(compositionOf(shown.blendMode));
    draw(*painter, filterCache.apply(plain, shown.blur, shown.tint));
}

bool Visual::filtered() const {
    return !(shown == Look());
}

void Visual::showNewFilters() {
    if (shown == inherited.look)
        return;
    prepareGeometryChange();
    shown = inherited.look;
}

QSize Visual::pixelSize() const {
    QSizeF pixels(std::min(width() * density().width(), mostPixelsASide),
                  std::min(height() * density().height(), mostPixelsASide));
    // Scaling both sides by the square root keeps their ratio: 16384 by 16384 becomes 5760 by
    // 5760. The cap on each side above may change the ratio.
    if (const double count = pixels.width() * pixels.height(); count > mostPixels)
        pixels *= std::sqrt(mostPixels / count);
    return pixels.toSize().expandedTo({1, 1});
}

QVariant Visual::itemChange(GraphicsItemChange change, const QVariant& value) {
    switch (change) {
    case ItemParentHasChanged:
        // Without a parent it would stay in the scene as a top-level item. Removing it also leads
        // to `unseen`, through the scene change.
        if (!parentItem() && scene())
            scene()->removeItem(this);
        inherit();
        break;
    // The scene tells each descendant of these itself.
    case ItemVisibleHasChanged:
        if (!value.toBool())
            unseen();
        break;
    case ItemSceneHasChanged:
        if (!scene())
            unseen();
        break;
    case ItemOpacityHasChanged:
        // Descendants get no opacity notice of their own, so this walks down to them.
        noticeTransparency();
        break;
    default:
        break;
    }
    return value;
}

void Visual::setFilters(const Look& look) {
    if (std::exchange(filters, look) == look)
        return;
    inherit();
    filtersChanged();
}

void Visual::noticeTransparency() {
    // The scene skips what is this transparent, with all that lies within it.
    constexpr double leastPainted = 0.001;
    // Opacities multiply down the tree: 0.02 inside 0.04 is 0.0008 and counts as unseen. Any later
    // opacity change that leaves it this low calls `unseen` again, so overrides must bear repeated
    // calls.
    if (effectiveOpacity() < leastPainted)
        unseen();
    for (QGraphicsItem* child : childItems())
        static_cast<Visual*>(child)->noticeTransparency();
}

void Visual::applyTransform() {
    setTransformOriginPoint(width() / 2, height() / 2);
    const double lean = -std::tan(qDegreesToRadians(skewAngle));
    // The shift by half the height keeps the middle row in place: at 45 degrees and a height of
    // 100, the top moves 50 right and the bottom 50 left. Stretch is applied after the skew.
    setTransform(QTransform(1, 0, lean, 1, -lean * height() / 2, 0) *
                 QTransform::fromScale(stretchFactors.width(), stretchFactors.height()));
}

void Visual::inherit() {
    const auto* parent = static_cast<const Visual*>(parentItem());
    const Inherited above = parent ? parent->inherited : Inherited();
    // Blurs add up, so 3 within 4 gives 7, and the parent's tint goes over this visual's own.
    const Look look{filters.blur + above.look.blur, combined(filters.tint, above.look.tint),
                    filters.blendMode == BlendMode::Normal ? above.look.blendMode
                                                           : filters.blendMode};
    const QSizeF newDensity(stretchFactors.width() * above.density.width(),
                            stretchFactors.height() * above.density.height());
    const bool rescaled = newDensity != inherited.density;
    // Descendants depend on this visual only through `inherited`, so if that stays the same the
    // whole subtree can be skipped.
    if (look == inherited.look && !rescaled)
        return;

    // A new density takes up the filters at once, even for a visual that shows frames.
    const bool held = !rescaled && showsFrames();
    if (!held) {
        prepareGeometryChange();
        shown = look;
    }
    // Has to be stored before the calls below: `showNewFilters`, `density` and the children's
    // `inherit` all read it.
    inherited = {look, newDensity};
    if (held)
        filtersHeld();
    if (rescaled)
        resized();
    for (QGraphicsItem* child : childItems())
        static_cast<Visual*>(child)->inherit();
}

} // namespace signage
