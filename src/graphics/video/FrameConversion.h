#pragma once

#include <QImage>

#include <functional>
#include <string>

namespace signage {

/// A clip's format as libmpv reports it once its output is set up for it, as far as the conversion
/// of its frames depends on it. The texts are libmpv's own names, empty where it names nothing.
struct ReportedFormat {
    std::string pixelFormat;
    std::string primaries;
    std::string transfer;
    bool alpha = false;

    bool operator==(const ReportedFormat&) const = default;
};

/// Whether a converted pixel's fourth byte must hold full opacity where the format has no alpha of
/// its own. In a format with alpha it always does, since something (a compositor, at least) reads
/// it.
enum class FourthByte { Opaque, Undefined };

/// How the frames of one clip become pixels of one of Qt's four-byte formats, and the converter
/// that libmpv is to use for them. Clips with BT.709's or BT.601's primaries and a screen's curve
/// (BT.1886, sRGB, gamma 2.2 or 2.8, or none named) take libswscale, which converts a frame into
/// packed pixels in one pass but converts only its matrix: the primaries are taken for the
/// screen's, and the curve is left as it stands. Every other clip takes zimg, which maps its
/// primaries and curve onto a BT.709 screen's, at about twice the cost: wide-gamut clips, and those
/// in linear light, with an HDR curve, a camera's log or a curve that is not known here. A clip's
/// own alpha never reaches the window: its pictures are blended onto black and written opaque,
/// since the view is opaque, so that it can be drawn straight into the window and nothing beneath
/// it is painted.
class FrameConversion {
public:
    /// Converts into `pixels` in libmpv's software format of this name, or throws.
    using Render =
        std::function<void(uchar* pixels, QSize size, qsizetype stride, const char* format)>;

    /// Until libmpv has reported the clip, it is taken for an ordinary one without alpha.
    FrameConversion() = default;
    explicit FrameConversion(ReportedFormat clip);

    bool takesZimg() const { return zimg; }

    bool operator==(const FrameConversion& other) const { return clip == other.clip; }

    /// Whether `convert` writes rows of this many pixels of this format exactly as Qt lays them
    /// out, and nothing past their end, in a single pass where the format has alpha: the library
    /// has not been found to leave the fourth byte unfilled for this clip's kind of frames.
    bool drawsInto(QImage::Format format, int width) const;

    /// The number of pixels that a row of this width takes in memory for `convert`, which for
    /// widths that `drawsInto` refuses may write past the row's end.
    static int paddedWidth(int width);

    /// Converts the frame at hand into rows of `size` pixels of `format`, `stride` bytes apart. The
    /// first conversion into each of the formats that libmpv does not document, for each converter
    /// and kind of source picture, is checked once for the process.
    void convert(const Render& render, uchar* pixels, QSize size, qsizetype stride,
                 QImage::Format format, FourthByte fourth) const;

    /// Fills the fourth byte of a picture that was converted with it undefined.
    static void makeOpaque(QImage& picture);

private:
    /// Converts into the format that fills the fourth byte, unless the library has been found not
    /// to fill it for such clips. Gives false, having written nothing of worth, where it has.
    bool fillsFourthByte(const Render& render, uchar* pixels, QSize size, qsizetype stride,
                         const char* filled, int alphaByte) const;

    ReportedFormat clip;
    bool zimg = false;
};

} // namespace signage
