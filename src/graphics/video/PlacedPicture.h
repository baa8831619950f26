#pragma once

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace signage {

/// Where a video's picture was drawn straight into a window's pixels, with copies of what it had
/// under the visuals above it, which they paint over and need back for their repaints. The window
/// alone holds the picture; `kept` is always the area of the copies, within the picture's `rect`.
class PlacedPicture {
public:
    /// Whether a picture is placed. The rest means something only while one is.
    bool placed() const { return where.has_value(); }
    QRect rect() const { return where->rect; }
    /// The fourth byte is filled over the whole picture, not only in what is kept.
    bool opaque() const { return where->opaque; }
    const QRegion& kept() const { return keptArea; }

    /// Whether `window` has the size and format that the picture was drawn into. A backing store
    /// may hand out other pixels for each repaint, but carries their content over while these stay.
    bool sameWindow(const QImage& window) const;

    /// Takes note of a picture just drawn at `rect` of `widget`'s window, and keeps what lies in
    /// `above`.
    void place(const QImage& window, QRect rect, bool opaque, QWidget* widget,
               const QRegion& above);
    /// Keeps what the window holds in `area` now, in place of what was kept.
    void keepBeneath(const QImage& window, const QRegion& area);
    /// Lays what was kept back into the window, made opaque first if `opaqueWanted`.
    void restoreBeneath(QPainter& painter, bool opaqueWanted);
    /// Whether `window`, in which the picture is placed, has made it transparent within
    /// `repainted`, as a window does that clears what it repaints.
    bool clearedIn(const QImage& window, const QRegion& repainted) const;

    /// Copies the picture out of the window, with what was kept laid back and opaque alpha, and
    /// forgets it. Gives a null image, and forgets nothing, where the window is no longer the one
    /// it was drawn into.
    QImage takeOut();
    void forget() { where.reset(); }
    /// Also lets go of the memory of the copies.
    void clear();

private:
    struct Place {
        QRect rect;
        QSize windowSize;
        QImage::Format format = QImage::Format_Invalid;
        bool opaque = false;
        QPointer<QWidget> widget;
    };
    std::optional<Place> where;
    QRegion keptArea;
    std::vector<std::pair<QRect, QImage>> beneath;
};

} // namespace signage
