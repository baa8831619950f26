#pragma once

#include <QColor>
#include <QRect>
#include <QString>

/// The layers of the demo's doodles: PNG files, but for the video.
namespace signage::standin {

constexpr QRgb amber = 0xffc857;
constexpr QRgb navy = 0x0b1430;

/// A dark screen with a rounded `window` for a video below it, and a band along the bottom edge
/// that holds `tickerLabel`.
QByteArray boardBackdrop(const QRect& window, const QRect& tickerLabel);

QByteArray eventCard(QSize size, QRgb accent, const QString& day, const QString& time,
                     const QString& title, const QString& place);

/// A seamless loop of boats at sunset, as an MP4 file.
QByteArray sailingVideo(QSize size);

QByteArray sunIcon(int side);

/// Pale rays that fade towards the rim.
QByteArray sunburst(int side);

/// These fill the width of `size` and are drawn to be stacked.
QByteArray waffleCone(QSize size);
QByteArray scoop(QSize size, QRgb flavour);

QByteArray priceBadge(int side, const QString& price);

} // namespace signage::standin
