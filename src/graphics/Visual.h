#pragma once

#include "graphics/Filters.h"

#include <QGraphicsItem>

namespace signage {

/// Something on the stage that can be animated.
///
/// Position (`setPos`, `setX`, `setY`), `setOpacity`, `setVisible`, `setRotation` and `setScale`
/// are the scene item's own; the last two act about the centre and leave `x` and `y` alone.
/// `setParentItem` puts a visual on top of that parent's children, or with none takes it off the
/// stage. A parent never owns its children: hold visuals by value or `unique_ptr` and destroy them
/// in any order.
///
/// Blur, tint and blend mode also apply to each descendant. Setting a value that a property
/// already has repaints nothing.
class Visual : public QGraphicsItem {
public:
    ~Visual() override;

    QSizeF size() const { return extent; }
    double width() const { return extent.width(); }
    double height() const { return extent.height(); }
    /// A side that is negative or not a number counts as 0.
    void setSize(QSizeF size);
    void setSize(double width, double height) { setSize(QSizeF(width, height)); }

    /// The angle in degrees by which vertical edges lean.
    double skew() const { return skewAngle; }
    void setSkew(double degrees);

    /// A lasting scale about the top-left corner, as from design units to display pixels. Unlike
    /// `setScale`, it has texts, images and videos within rasterised at their new size.
    QSizeF stretch() const { return stretchFactors; }
    void setStretch(double horizontal, double vertical);

    double blurX() const { return filters.blur.width(); }
    double blurY() const { return filters.blur.height(); }
    void setBlur(double horizontal, double vertical);

    Tint tint() const { return filters.tint; }
    void setTint(Tint tint);

    BlendMode blendMode() const { return filters.blendMode; }
    void setBlendMode(BlendMode mode);
    /// The mode that applies: this visual's own, or else its nearest ancestor's.
    BlendMode inheritedBlendMode() const { return shown.blendMode; }

    /// Whether this or a descendant would be seen on a black screen.
    bool showsAnything() const;

    /// Whether this or a descendant is certain to hide everything below it within `sceneArea`.
    bool covers(const QRect& sceneArea) const;

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

protected:
    explicit Visual(Visual* parent);

    enum class Content { None, Translucent, Opaque };
    virtual Content content() const { return Content::None; }

    /// What to draw, before filters. It need not reach beyond `visibleArea`.
    virtual Picture picture(const QRectF& /*visibleArea*/) { return {}; }

    /// The rectangle that holds the picture. Call `prepareGeometryChange` before it changes.
    virtual QRectF contentRect() const { return {QPointF(), extent}; }

    /// Called when the size or the pixel density has changed.
    virtual void resized() {}

    /// Called when a filter of this visual has been set.
    virtual void filtersChanged() {}

    /// Called when this visual stops being painted, as it or an ancestor has been hidden, made
    /// transparent or taken off the stage. From then on, what is painted in its place overwrites
    /// whatever it left in the window.
    virtual void unseen() {}

    /// Whether a blur, tint or blend mode applies, this visual's own or an ancestor's.
    bool filtered() const;

    /// Whether the picture is replaced frame after frame, as a playing video's is. Such a visual
    /// takes up a change of filters with its next picture, through `showNewFilters`, rather than
    /// being repainted for it at once, so that an animated filter costs a repaint only where the
    /// picture changes anyway.
    virtual bool showsFrames() const { return false; }

    /// Takes up the filters set since the picture on show was painted, as the next one arrives or
    /// once frames stop coming.
    void showNewFilters();

    /// A change of filters waits for the next picture, which may never come.
    virtual void filtersHeld() {}

    /// Display pixels per unit: the stretch of this visual and all its ancestors.
    QSizeF density() const { return inherited.density; }

    /// The size in display pixels, held to what can be allocated.
    QSize pixelSize() const;

    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    struct Look {
        QSizeF blur{0, 0};
        Tint tint;
        BlendMode blendMode = BlendMode::Normal;

        bool operator==(const Look&) const = default;
    };
    struct Inherited {
        Look look;
        QSizeF density{1, 1};
    };

    void setFilters(const Look& look);
    /// Tells this visual and its descendants that have become transparent.
    void noticeTransparency();
    void applyTransform();
    void inherit();

    QSizeF extent{0, 0};
    QSizeF stretchFactors{1, 1};
    double skewAngle = 0;
    Look filters;
    Inherited inherited;
    /// What the picture is painted with: the inherited filters, or for a visual that shows frames
    /// those that it last took up.
    Look shown;
    FilterCache filterCache;
};

} // namespace signage
