/*
 * Turns an image file into 32-bit pixels of a wanted size. The size in the header is checked
 * first, JPEGs are reduced while they are read, and the result is converted, relieved of an alpha
 * channel that it does not use, and scaled. A null picture after reading or scaling raises an
 * error, so a returned one is not null.
 */
#include "graphics/ImageDecoder.h"

#include <QFile>
#include <QImageReader>

#include <stdexcept>

namespace signage {
namespace {

/// Formats that cannot be reduced while they are read meet Qt's allocation limit well before this.
constexpr qint64 mostPixels = 250'000'000;

// Combines the pixels of a row with AND, so the alpha byte stays 255 only if all of them have 255.
// It needs 32-bit rows.
bool opaque(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QRgb common = 0xFFFFFFFF;
        for (int x = 0, width = image.width(); x < width; ++x)
            common &= row[x];
        if (qAlpha(common) != 255)
            return false;
    }
    return true;
}

} // namespace

QImage decodeImage(const QString& path, QSize size, bool enlarge) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);

    const QSize stored = reader.size();
    // An unknown size is -1 by -1, whose product of 1 passes.
    if (qint64(stored.width()) * stored.height() > mostPixels)
        throw std::runtime_error("the picture is too large");
    if (stored.isValid() && reader.format() == "jpeg") {
        // The reader scales before it rotates. For a wanted 600x800 and a picture stored on its
        // side, the limit is therefore 800x600.
        const bool sideways = reader.transformation() & QImageIOHandler::TransformationRotate90;
        reader.setScaledSize(stored.boundedTo(sideways ? size.transposed() : size));
    }

    QImage image = reader.read();
    if (image.isNull())
        throw std::runtime_error(reader.errorString().toStdString());
    image.setDevicePixelRatio(1);
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                            : QImage::Format_RGB32);
    // Many files carry an alpha channel without using it, and copying is faster than blending.
    if (image.hasAlphaChannel() && opaque(image))
        image.reinterpretAsFormat(QImage::Format_RGB32);
    image = image.scaled(enlarge ? size : size.boundedTo(image.size()), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
    if (image.isNull())
        throw std::runtime_error("there is not enough memory");
    return image;
}

} // namespace signage
