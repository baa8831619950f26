#pragma once

#include <QImage>

#include <functional>
#include <string>

namespace signage {

/// What libmpv reports of a clip's pictures before it hands over the first, as far as their
/// conversion depends on it. The texts are libmpv's own names, empty where it names nothing.
struct ClipPictures {
    std::string pixelFormat;
    std::string primaries;
    std::string transfer;
    bool alpha = false;
};

/// Whether a converted pixel's fourth byte must hold full opacity where the format has no alpha of
/// its own. In a format with alpha it always does, since something (a compositor, at least) reads
/// it.
enum class FourthByte { Opaque, Undefined };

/// How the frames of one clip become pixels of one of Qt's four-byte formats, and the converter
/// that libmpv is to use for them. Ordinary clips take libswscale, which converts a frame into
/// packed pixels in one pass but knows only the matrix of BT.709 and BT.601 pictures. Others take
/// zimg, as mpv does by default, which maps their primaries and transfer too, at about twice the
/// cost. A clip's own alpha never reaches the window: its pictures are blended onto black, as mpv
/// shows them on a full-screen stage, and written opaque.
class FrameConversion {
public:
    /// Converts into `pixels` in libmpv's software format of this name, or throws.
    using Render =
        std::function<void(uchar* pixels, QSize size, qsizetype stride, const char* format)>;

    /// Until libmpv has reported the clip, it is taken for an ordinary one without alpha.
    FrameConversion() = default;
    explicit FrameConversion(ClipPictures clip);

    bool takesZimg() const { return zimg; }

    /// Whether `convert` writes rows of this many pixels of this format exactly as Qt lays them
    /// out, and nothing past their end.
    static bool drawsInto(QImage::Format format, int width);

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

    ClipPictures clip;
    bool zimg = false;
};

} // namespace signage
