#include "graphics/video/FrameConversion.h"

#include <QSysInfo>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace signage {
namespace {

/// How libmpv names the pixel layouts of Qt's four-byte formats. Qt's 32-bit formats are words in
/// the machine's byte order, its 8888 formats bytes in their named order.
struct Layout {
    QImage::Format format;
    /// Leaves the fourth byte undefined; the only kind that libmpv documents.
    const char* plain;
    /// Fills the fourth byte: opaque, or with the clip's own alpha.
    const char* filled;
    int alphaByte;
};

constexpr bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
constexpr const char* wordPlain = littleEndian ? "bgr0" : "0rgb";
constexpr const char* wordFilled = littleEndian ? "bgra" : "argb";
constexpr int wordAlphaByte = littleEndian ? 3 : 0;

constexpr Layout layouts[] = {
    {QImage::Format_RGB32, wordPlain, wordFilled, wordAlphaByte},
    {QImage::Format_ARGB32, wordPlain, wordFilled, wordAlphaByte},
    {QImage::Format_ARGB32_Premultiplied, wordPlain, wordFilled, wordAlphaByte},
    {QImage::Format_RGBX8888, "rgb0", "rgba", 3},
    {QImage::Format_RGBA8888, "rgb0", "rgba", 3},
    {QImage::Format_RGBA8888_Premultiplied, "rgb0", "rgba", 3},
};

const Layout* layoutOf(QImage::Format format) {
    const auto found = std::ranges::find(layouts, format, &Layout::format);
    return found != std::end(layouts) ? found : nullptr;
}

bool hasAlpha(QImage::Format format) {
    return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
}

/// libswscale converts a row in blocks of pixels, and some releases write the whole of the last
/// block even where the row ends inside it: FFmpeg 5.1 on x86 writes 8 pixels past the end of a
/// row whose width is 8 more than a multiple of 16. A row of whole blocks of this size, which
/// leaves room for wider vector units, is never overrun.
constexpr int blockPixels = 64;

/// The primaries that are taken for the screen's own. libswscale converts a frame's matrix and
/// range, never its primaries, and BT.709's and BT.601's lie so close together that a screen shows
/// either well as it stands: mpv too leaves a clip of either unconverted on a screen that names no
/// primaries. libmpv guesses an untagged clip's primaries among these, and names them empty or
/// "auto" where it has not guessed.
constexpr std::string_view screenPrimaries[] = {"", "auto", "bt.709", "bt.601-525", "bt.601-625"};

/// The curves of screens, which a clip keeps as it stands, as a screen shows an SDR clip: PAL and
/// NTSC sources tagged with their own curves keep their levels, where re-encoding them to BT.709's
/// would darken a mid-grey of 128 to 114. Empty and "auto" stand for a curve that libmpv has not
/// named. Every other curve must be encoded for the screen, which libswscale cannot do: linear
/// light (where 128 stands for half of white's light, which a BT.1886 screen gives for 191), the
/// HDR curves, a camera's log curve, and any that a later libmpv names.
constexpr std::string_view screenTransfers[] = {"",     "auto",     "bt.1886",
                                                "srgb", "gamma2.2", "gamma2.8"};

bool isOrdinary(const ReportedFormat& clip) {
    return std::ranges::find(screenPrimaries, clip.primaries) != std::end(screenPrimaries) &&
           std::ranges::find(screenTransfers, clip.transfer) != std::end(screenTransfers);
}

/// Calls `change` with each pixel's fourth byte and the other three.
template <typename Change>
void eachPixel(uchar* pixels, QSize size, qsizetype stride, int alphaByte, Change change) {
    for (int y = 0; y < size.height(); ++y) {
        uchar* pixel = pixels + y * stride;
        for (int x = 0; x < size.width(); ++x, pixel += 4)
            change(pixel[alphaByte], pixel + (alphaByte == 0 ? 1 : 0));
    }
}

bool isAlphaEverywhere(const uchar* pixels, QSize size, qsizetype stride, int alphaByte,
                       uchar alpha) {
    for (int y = 0; y < size.height(); ++y) {
        const uchar* row = pixels + y * stride + alphaByte;
        for (int x = 0; x < size.width(); ++x) {
            if (row[x * 4] != alpha)
                return false;
        }
    }
    return true;
}

bool isAlphaOpaque(const uchar* pixels, QSize size, qsizetype stride, int alphaByte) {
    return isAlphaEverywhere(pixels, size, stride, alphaByte, 0xFF);
}

void makeAlphaOpaque(uchar* pixels, QSize size, qsizetype stride, int alphaByte) {
    eachPixel(pixels, size, stride, alphaByte, [](uchar& alpha, uchar*) { alpha = 0xFF; });
}

/// libmpv hands over a clip's alpha as it is, not multiplied into the colours.
void blendOntoBlack(uchar* pixels, QSize size, qsizetype stride, int alphaByte) {
    eachPixel(pixels, size, stride, alphaByte, [](uchar& alpha, uchar* colours) {
        const unsigned opacity = alpha;
        for (int channel = 0; channel < 3; ++channel)
            colours[channel] = uchar((colours[channel] * opacity + 127) / 255);
        alpha = 0xFF;
    });
}

/// What the library has been found to do with a format that it does not document: whether it
/// fills the fourth byte, and for a clip with alpha of its own, whether it takes the format at all.
/// That depends on the converter and on the kind of source picture as well.
enum class Verdict : std::uint8_t { Untried, Sound, Unsound };

/// Only one library is ever loaded, so what it does is known for the process.
class Verdicts {
public:
    struct Key {
        std::string_view format;
        bool zimg;
        std::string_view source;
    };

    Verdict find(const Key& key) {
        const std::lock_guard lock(mutex);
        const auto found = std::ranges::find_if(known, [&](const Entry& entry) {
            return entry.format == key.format && entry.zimg == key.zimg &&
                   entry.source == key.source;
        });
        return found != known.end() ? found->verdict : Verdict::Untried;
    }

    void keep(const Key& key, Verdict verdict) {
        const std::lock_guard lock(mutex);
        known.push_back({std::string(key.format), key.zimg, std::string(key.source), verdict});
    }

private:
    struct Entry {
        std::string format;
        bool zimg;
        std::string source;
        Verdict verdict;
    };
    std::mutex mutex;
    std::vector<Entry> known;
};

Verdicts& verdicts() {
    static Verdicts verdicts;
    return verdicts;
}

} // namespace

FrameConversion::FrameConversion(ReportedFormat clip)
    : clip(std::move(clip)), zimg(!isOrdinary(this->clip)) {}

bool FrameConversion::drawsInto(QImage::Format format, int width) const {
    const Layout* layout = layoutOf(format);
    return layout && width % blockPixels == 0 &&
           (!hasAlpha(format) ||
            verdicts().find({layout->filled, zimg, clip.pixelFormat}) != Verdict::Unsound);
}

int FrameConversion::paddedWidth(int width) {
    return (width + blockPixels - 1) / blockPixels * blockPixels;
}

void FrameConversion::convert(const Render& render, uchar* pixels, QSize size, qsizetype stride,
                              QImage::Format format, FourthByte fourth) const {
    const Layout* layout = layoutOf(format);
    if (!layout)
        throw std::logic_error("video frames cannot be converted into this pixel format");
    if (clip.alpha) {
        // The fourth byte is the clip's alpha only where it is filled. A library that refuses
        // such a format shows the clip's colours unblended, but opaque all the same.
        if (fillsFourthByte(render, pixels, size, stride, layout->filled, layout->alphaByte)) {
            blendOntoBlack(pixels, size, stride, layout->alphaByte);
            return;
        }
    } else if (fourth == FourthByte::Undefined && !hasAlpha(format)) {
        // Qt reads the fourth byte as alpha wherever it blends, and a compositor wherever the
        // format has alpha. Asked for it, libmpv writes it opaque as it packs the pixels, which is
        // cheaper than a pass of its own but still costs some percent of the conversion, so it is
        // left out where nothing reads it.
        render(pixels, size, stride, layout->plain);
        return;
    } else if (fillsFourthByte(render, pixels, size, stride, layout->filled, layout->alphaByte)) {
        return;
    }
    render(pixels, size, stride, layout->plain);
    makeAlphaOpaque(pixels, size, stride, layout->alphaByte);
}

bool FrameConversion::fillsFourthByte(const Render& render, uchar* pixels, QSize size,
                                      qsizetype stride, const char* filled, int alphaByte) const {
    const Verdicts::Key key{filled, zimg, clip.pixelFormat};
    switch (verdicts().find(key)) {
    case Verdict::Unsound:
        return false;
    case Verdict::Sound:
        render(pixels, size, stride, filled);
        return true;
    case Verdict::Untried:
        break;
    }
    // A byte that the conversion leaves as it was shows what the memory held before: transparency
    // over zeros. A clip's own alpha may be transparent too, so where the first conversion leaves
    // zeros throughout, the frame is converted again over full opacity, which a conversion that
    // writes the byte cannot leave throughout either.
    const auto bytes = std::size_t(stride) * size.height();
    bool sound = false;
    try {
        std::memset(pixels, 0, bytes);
        render(pixels, size, stride, filled);
        if (!clip.alpha) {
            sound = isAlphaOpaque(pixels, size, stride, alphaByte);
        } else if (!isAlphaEverywhere(pixels, size, stride, alphaByte, 0)) {
            sound = true;
        } else {
            std::memset(pixels, 0xFF, bytes);
            render(pixels, size, stride, filled);
            sound = !isAlphaEverywhere(pixels, size, stride, alphaByte, 0xFF);
        }
    } catch (const std::runtime_error&) {
        // Refused: a later release may accept only the formats that it documents.
    }
    verdicts().keep(key, sound ? Verdict::Sound : Verdict::Unsound);
    return sound;
}

void FrameConversion::makeOpaque(QImage& picture) {
    if (const Layout* layout = layoutOf(picture.format()))
        makeAlphaOpaque(picture.bits(), picture.size(), picture.bytesPerLine(), layout->alphaByte);
}

} // namespace signage
