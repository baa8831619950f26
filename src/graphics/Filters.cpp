#include "graphics/Filters.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace signage {
namespace {

constexpr int bytesPerPixel = 4;
constexpr int unitWeight = 256;

/// The standard deviation of the bell curve for each pixel of blur.
constexpr double deviationPerBlur = 0.4;

/// A wider curve is applied to a smaller copy of the image, which looks the same.
constexpr double widestDeviation = 1.2;

/// Weights that add up to `unitWeight`.
using Kernel = std::vector<quint16>;

int radiusOf(double deviation) {
    return int(std::lround(deviation * 2.3));
}

Kernel bellCurve(double deviation) {
    const int radius = radiusOf(deviation);
    const auto height = [&](int offset) {
        return std::exp(-offset * offset / (2 * deviation * deviation));
    };
    double total = 1;
    for (int offset = 1; offset <= radius; ++offset)
        total += 2 * height(offset);

    Kernel kernel(2 * radius + 1);
    kernel[radius] = unitWeight;
    for (int offset = 1; offset <= radius; ++offset) {
        const auto weight = quint16(std::lround(height(offset) / total * unitWeight));
        kernel[radius - offset] = kernel[radius + offset] = weight;
        kernel[radius] -= 2 * weight;
    }
    return kernel;
}

// The loops over single bytes are what the compiler turns into vector instructions.
void accumulate(quint16* __restrict sums, const uchar* __restrict bytes, int count,
                quint16 weight) {
    for (int i = 0; i < count; ++i)
        sums[i] += bytes[i] * weight;
}

void drain(uchar* __restrict bytes, quint16* __restrict sums, int count) {
    for (int i = 0; i < count; ++i) {
        bytes[i] = quint16(sums[i] + unitWeight / 2) / unitWeight;
        sums[i] = 0;
    }
}

/// `kept` itself where it has this size and format and nothing else holds it, or else a new image.
/// A video's filters run at each frame, and an image of a frame's size is a mapping of its own,
/// zeroed and faulted in page by page each time that it is made.
QImage& reusable(QImage& kept, QSize size, QImage::Format format) {
    if (kept.size() != size || kept.format() != format || !kept.isDetached())
        kept = QImage(size, format);
    return kept;
}

/// The result is larger by the curve's radius on each side. It writes every pixel of `result`.
void blurInto(QImage& result, const QImage& source, QSizeF deviation) {
    const Kernel across = bellCurve(deviation.width());
    const Kernel down = bellCurve(deviation.height());
    reusable(result, source.size() + QSize(int(across.size()) - 1, int(down.size()) - 1),
             QImage::Format_ARGB32_Premultiplied);
    const int sourceBytes = source.width() * bytesPerPixel;
    const int resultBytes = result.width() * bytesPerPixel;
    std::vector<quint16> sums(resultBytes);
    std::vector<uchar> row(sourceBytes);

    for (int y = 0; y < result.height(); ++y) {
        for (int tap = 0; tap < std::ssize(down); ++tap) {
            if (y - tap >= 0 && y - tap < source.height())
                accumulate(sums.data(), source.constScanLine(y - tap), sourceBytes, down[tap]);
        }
        drain(row.data(), sums.data(), sourceBytes);
        for (int tap = 0; tap < std::ssize(across); ++tap)
            accumulate(sums.data() + tap * bytesPerPixel, row.data(), sourceBytes, across[tap]);
        drain(result.scanLine(y), sums.data(), resultBytes);
    }
}

/// Without transparency, each byte but the fourth blends by the same weights, and the fourth stays:
/// a loop over single bytes, which the compiler turns into vector instructions, as a video's frame
/// is tinted anew each time.
void tintOpaqueInto(QImage& result, const QImage& source, quint32 share, QRgb colour) {
    const int bytes = source.width() * bytesPerPixel;
    std::vector<quint16> weights(bytes);
    std::vector<quint16> added(bytes);
    for (int byte = 0; byte < bytes; ++byte) {
        // The byte's place in the pixel as a number, whichever the order of bytes in memory.
        const int place = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? byte % 4 : 3 - byte % 4;
        const bool alpha = place == 3;
        weights[byte] = quint16(alpha ? unitWeight : unitWeight - share);
        added[byte] = quint16(alpha ? 0 : ((colour >> (8 * place)) & 0xFF) * share);
    }
    for (int y = 0; y < source.height(); ++y) {
        const uchar* __restrict in = source.constScanLine(y);
        uchar* __restrict out = result.scanLine(y);
        // At most 255 times the unit weight, so that no sum overflows.
        for (int byte = 0; byte < bytes; ++byte)
            out[byte] = uchar(quint16(in[byte] * weights[byte] + added[byte]) >> 8);
    }
}

void tintInto(QImage& result, const QImage& source, Tint tint) {
    const auto share = quint32(std::lround(tint.amount * unitWeight));
    reusable(result, source.size(), source.format());
    if (source.format() == QImage::Format_RGB32) {
        tintOpaqueInto(result, source, share, tint.colour);
        return;
    }

    const quint32 kept = unitWeight - share;
    const quint32 redBlue = tint.colour & 0xFF00FF;
    const quint32 green = (tint.colour >> 8) & 0xFF;
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const quint32*>(source.constScanLine(y));
        auto* out = reinterpret_cast<quint32*>(result.scanLine(y));
        for (int x = 0, width = source.width(); x < width; ++x) {
            const quint32 alpha = in[x] >> 24;
            const quint32 added = share * (alpha + (alpha >> 7)) / unitWeight;
            const quint32 outer = (in[x] & 0xFF00FF) * kept + redBlue * added;
            const quint32 middle = ((in[x] >> 8) & 0xFF) * kept + green * added;
            out[x] = (alpha << 24) | ((outer >> 8) & 0xFF00FF) | (middle & 0xFF00);
        }
    }
}

/// The mean of each block of `factor` pixels, rounded down, as Qt's smooth scaling gives it where
/// each side shrinks by a power of two. Qt shares that work out among threads, whose hand-overs at
/// every frame of a video cost more than the work; this runs on the calling thread. Gives false,
/// having written nothing, for any other shrink or format.
bool shrinkInto(QImage& result, const QImage& source, QSize size) {
    if (size.isEmpty() || source.width() % size.width() != 0 ||
        source.height() % size.height() != 0)
        return false;
    const QSize factor(source.width() / size.width(), source.height() / size.height());
    const int pixelsABlock = factor.width() * factor.height();
    // Each sum of a block must fit 16 bits.
    constexpr int mostPixelsABlock = 256;
    if (!std::has_single_bit(unsigned(pixelsABlock)) || pixelsABlock > mostPixelsABlock ||
        (source.format() != QImage::Format_RGB32 &&
         source.format() != QImage::Format_ARGB32_Premultiplied))
        return false;

    reusable(result, size, source.format());
    const int shift = std::countr_zero(unsigned(pixelsABlock));
    const int sourceBytes = source.width() * bytesPerPixel;
    std::vector<quint16> sums(sourceBytes);
    for (int y = 0; y < size.height(); ++y) {
        std::ranges::fill(sums, 0);
        for (int row = y * factor.height(); row < (y + 1) * factor.height(); ++row)
            accumulate(sums.data(), source.constScanLine(row), sourceBytes, 1);
        // Halving the row of sums again and again adds up neighbours in a way that vectorises.
        for (int pixels = source.width(); pixels > size.width(); pixels /= 2) {
            for (int pixel = 0; pixel < pixels / 2; ++pixel) {
                for (int channel = 0; channel < bytesPerPixel; ++channel)
                    sums[pixel * bytesPerPixel + channel] =
                        quint16(sums[2 * pixel * bytesPerPixel + channel] +
                                sums[(2 * pixel + 1) * bytesPerPixel + channel]);
            }
        }
        uchar* out = result.scanLine(y);
        for (int byte = 0; byte < size.width() * bytesPerPixel; ++byte)
            out[byte] = uchar(sums[byte] >> shift);
    }
    return true;
}

/// Halving keeps the number of different copies small while a blur is animated.
int reducedLength(int length, double deviation) {
    for (; deviation > widestDeviation && length > 1; deviation /= 2)
        length = (length + 1) / 2;
    return length;
}

} // namespace

BlendMode blendModeNamed(const QString& name) {
    static constexpr std::pair<const char*, BlendMode> modes[] = {
        {"multiply", BlendMode::Multiply}, {"screen", BlendMode::Screen},
        {"add", BlendMode::Add},           {"darken", BlendMode::Darken},
        {"lighten", BlendMode::Lighten},   {"difference", BlendMode::Difference},
        {"overlay", BlendMode::Overlay},   {"hardlight", BlendMode::HardLight},
    };
    for (const auto& [text, mode] : modes) {
        if (name == QLatin1String(text))
            return mode;
    }
    return BlendMode::Normal;
}

template <typename Setting>
template <typename Make>
const QImage& FilterCache::Step<Setting>::of(const QImage& image, const Setting& wanted,
                                             Make make) {
    if (input != image.cacheKey() || setting != wanted) {
        make(output, image, wanted);
        input = image.cacheKey();
        setting = wanted;
    }
    return output;
}

Picture FilterCache::apply(const Picture& source, QSizeF blur, Tint tint) {
    Picture result = blurredPicture(source, blur);
    if (tint.amount > 0)
        result.image = tinted.of(result.image, tint, tintInto);
    else
        tinted = {};
    return result;
}

Picture FilterCache::blurredPicture(const Picture& source, QSizeF blur) {
    const auto deviationAt = [&](QSize size) {
        return QSizeF(blur.width() * size.width() / source.rect.width(),
                      blur.height() * size.height() / source.rect.height()) *
               deviationPerBlur;
    };
    const QSizeF full = deviationAt(source.image.size());
    if (std::max(full.width(), full.height()) < 0.3) {
        reduced = {};
        blurred = {};
        return source;
    }

    const QSize size(reducedLength(source.image.width(), full.width()),
                     reducedLength(source.image.height(), full.height()));
    const QImage& small =
        reduced.of(source.image, size, [](QImage& output, const QImage& image, QSize to) {
            // A slight blur keeps the whole size, and shares the picture rather than copy it.
            if (to == image.size())
                output = image;
            else if (!shrinkInto(output, image, to))
                output = image.scaled(to, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        });
    const QSizeF deviation = deviationAt(size).boundedTo({widestDeviation, widestDeviation});
    const double growX = radiusOf(deviation.width()) * source.rect.width() / size.width();
    const double growY = radiusOf(deviation.height()) * source.rect.height() / size.height();
    return {blurred.of(small, deviation, blurInto),
            source.rect.adjusted(-growX, -growY, growX, growY)};
}

} // namespace signage
