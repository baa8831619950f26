#pragma once

#include "graphics/GraphicsContext.h"
#include "graphics/Visual.h"
#include "graphics/video/DecoderPool.h"
#include "platform/Signal.h"

namespace signage {

/// A still picture stretched to the view's size. It is decoded off the event loop, by content, at
/// the size it has on the display; until then the previous picture stays.
/// Notices come from the event loop, never from within a call, and a listener may destroy the view.
class ImageView : public Visual {
public:
    /// The source of an all-black picture.
    static inline const QString blackImage = QStringLiteral("embedded:black");

    explicit ImageView(const GraphicsContext& context, Visual* parent = nullptr);

    const QString& source() const { return location; }

    /// Takes a path, a file URL or `blackImage`. An empty source drops the picture at once; the
    /// source that the view already has changes nothing and brings no notice.
    void setSource(const QString& source);

    /// True from `setSource` until `ready` or `failed`.
    bool loading() const { return awaited; }

    /// The 24-bit colour at a point of the view when drawn over `background`, visible or not and
    /// without filters. Outside the view, or without a picture, that is the background.
    QRgb pixelAt(QPoint point, QRgb background) const;

    Signal<> ready;
    /// The source cannot be decoded. It has been reported, and the view shows black.
    Signal<> failed;

private:
    Content content() const override;
    Picture picture(const QRectF&) override;
    void resized() override;

    void decode();
    void show(QImage decoded, const QString& error);

    GraphicsContext context;
    QString location;
    QImage image;
    bool awaited = false;
    DecoderPool::Ticket decoding;
};

} // namespace signage
