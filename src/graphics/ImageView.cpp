/*
 * Keeps one decoded picture and replaces it whenever the source or the size changes. Both changes
 * ask the pool for a turn, which runs `decode`; that hands a job to the pool, and the job posts
 * its outcome to `show`. The ticket in `decoding` stands for the request under way, and `awaited`
 * records that the source still owes its one notice.
 */
#include "graphics/ImageView.h"

#include "graphics/ImageDecoder.h"
#include "graphics/MediaPath.h"
#include "platform/Diagnostics.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace signage {
namespace {

QImage blackPicture() {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

bool onScreen(const QGraphicsScene* scene) {
    return scene && !scene->views().isEmpty() && scene->views().constFirst()->isVisible();
}

} // namespace

ImageView::ImageView(const GraphicsContext& context, Visual* parent)
    : Visual(parent), context(context) {}

void ImageView::setSource(const QString& source) {
    if (source == location)
        return;
    location = source;
    // An empty source owes no notice, even if the one before it was still loading.
    awaited = !source.isEmpty();
    if (awaited) {
        decoding = context.decoders.begin([this] { decode(); });
    } else {
        decoding.reset();
        image = {};
        update();
    }
}

QRgb ImageView::pixelAt(QPoint point, QRgb background) const {
    if (image.isNull() || point.x() < 0 || point.y() < 0 || point.x() >= width() ||
        point.y() >= height())
        return background & 0xFFFFFF;
    // Samples at the middle of the view's pixel: with 4 pixels over an image 2 wide, x = 1 gives
    // 0.75, so column 0, and x = 2 gives 1.25, so column 1. The cast below needs 32-bit pixels.
    const int x = std::min(int((point.x() + 0.5) * image.width() / width()), image.width() - 1);
    const int y = std::min(int((point.y() + 0.5) * image.height() / height()), image.height() - 1);
    const QRgb pixel = reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
    const auto over = [&](int (*channel)(QRgb)) {
        // The picture's channels are premultiplied, so only the background is weighted: 128 at
        // alpha 128 over 255 gives 128 + 127 = 255.
        return channel(pixel) + channel(background) * (255 - qAlpha(pixel)) / 255;
    };
    return qRgba(over(qRed), over(qGreen), over(qBlue), 0);
}

Visual::Content ImageView::content() const {
    if (image.isNull())
        return Content::None;
    return image.hasAlphaChannel() ? Content::Translucent : Content::Opaque;
}

Picture ImageView::picture(const QRectF&) {
    return {image, contentRect()};
}

// Leaves `awaited` alone, so a resize during loading still ends in one notice, and a later one
// brings none.
void ImageView::resized() {
    if (!location.isEmpty())
        decoding = context.decoders.begin([this] { decode(); });
}

void ImageView::decode() {
    if (location == blackImage) {
        show(blackPicture(), {});
        return;
    }
    // Enlarging beforehand only pays for a picture that is going to be painted.
    context.decoders.decode(decoding, [this, &pool = context.decoders, source = location,
                                       ticket = std::weak_ptr(decoding), size = pixelSize(),
                                       enlarge = onScreen(scene())] {
        // The job works on the captured copies and uses `this` only inside the posted call, since
        // the view's members belong to the event loop.
        QImage decoded;
        QString error;
        try {
            decoded = decodeImage(mediaPath(source), size, enlarge);
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        }
        pool.post(ticket, [this, decoded, error] { show(decoded, error); });
    });
}

void ImageView::show(QImage decoded, const QString& error) {
    decoding.reset();
    // Cleared before the signals, so that a listener sees `loading` as false. A failed decode
    // after a mere resize announces nothing and keeps the old picture.
    const bool announce = std::exchange(awaited, false);
    if (!decoded.isNull()) {
        image = std::move(decoded);
        update();
        // The signal comes last, as a listener may destroy the view.
        if (announce)
            ready();
    } else if (announce) {
        context.diagnostics.report("Cannot show the image " + location + ": " + error);
        image = blackPicture();
        update();
        failed();
    }
}

} // namespace signage
