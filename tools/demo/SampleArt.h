#pragma once

#include <QColor>
#include <QImage>
#include <QStringList>

#include <functional>

class QPainter;

/// The demo's pictures and videos, made afresh at every start. They need a `QGuiApplication`.
namespace signage::standin {

constexpr QSize demoSize{1280, 720};

/// The colours of a landscape, from the top of the sky to the nearest hill.
struct Palette {
    QColor zenith;
    QColor horizon;
    QColor sun;
    QColor land;
};

extern const Palette dawn;
extern const Palette noon;
extern const Palette night;

/// A PNG file of what `paint` draws, anti-aliased, on a transparent ground.
QByteArray picture(QSize size, const std::function<void(QPainter&)>& paint);

/// The MP4 file that ffmpeg makes of `input`, which `arguments` name as "-". Raises
/// `std::runtime_error` when it fails.
QByteArray videoFile(const QByteArray& input, const QStringList& arguments);

/// Hills under a sky, with or without a caption, as a PNG file.
QByteArray landscape(const Palette& palette, const QString& headline = {},
                     const QString& detail = {});

/// An MP4 file of drifting colours, a caption, and chimes with their waveform.
QByteArray chimeVideo(int seconds, const QString& headline, const QString& detail);

} // namespace signage::standin
