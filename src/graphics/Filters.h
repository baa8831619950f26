#pragma once

#include <QImage>
#include <QRectF>

namespace signage {

/// Pixels, and the rectangle of a visual that they are stretched over.
struct Picture {
    QImage image;
    QRectF rect;
};

/// A blend towards one 24-bit colour that keeps transparency. An amount of 0 changes nothing.
struct Tint {
    QRgb colour = 0;
    double amount = 0;

    bool operator==(const Tint&) const = default;
};

enum class BlendMode {
    Normal,
    Multiply,
    Screen,
    Add,
    Darken,
    Lighten,
    Difference,
    Overlay,
    HardLight
};

/// The mode of a lower-case name such as "hardlight". Anything unknown is normal.
BlendMode blendModeNamed(const QString& name);

/// Blurs and tints a picture, repeating only the steps whose input has changed since the last call.
class FilterCache {
public:
    /// `blur` is in the units of the picture's rectangle, which grows by twice that at most.
    Picture apply(const Picture& source, QSizeF blur, Tint tint);

private:
    /// The outcome of one step, and what it was made from. `make` writes the outcome into
    /// `output`, and may reuse its memory.
    template <typename Setting>
    struct Step {
        qint64 input = 0;
        Setting setting{};
        QImage output;

        template <typename Make>
        const QImage& of(const QImage& image, const Setting& wanted, Make make);
    };

    Picture blurredPicture(const Picture& source, QSizeF blur);

    Step<QSize> reduced;
    Step<QSizeF> blurred;
    Step<Tint> tinted;
};

} // namespace signage
