/*
 * Draws the demo's still pictures with QPainter and has an ffmpeg process encode its videos. A
 * landscape is layered from back to front, sky, hills, then caption, and `picture` turns the
 * drawing into PNG bytes. `chimeVideo` uses `picture` and the caption painter for a transparent
 * overlay, which `videoFile` pipes into ffmpeg beside a filter graph that generates the sound and
 * the moving background.
 */
#include "demo/SampleArt.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <QProcess>
#include <QTemporaryFile>

#include <cmath>

namespace signage::standin {

const Palette dawn{0x2b1b5a, 0xff9466, 0xfff0c2, 0x1d1033};
const Palette noon{0x0b5cad, 0x8fdcec, 0xffffff, 0x06343b};
const Palette night{0x050a24, 0x2a4a8c, 0x8fa8dc, 0x03050f};

namespace {

constexpr int width = demoSize.width();
constexpr int height = demoSize.height();

QColor mix(const QColor& from, const QColor& to, float share) {
    return QColor::fromRgbF(std::lerp(from.redF(), to.redF(), share),
                            std::lerp(from.greenF(), to.greenF(), share),
                            std::lerp(from.blueF(), to.blueF(), share));
}

void paintSky(QPainter& painter, const Palette& palette) {
    // The gradient ends at 540 of the 720 pixels; below that the horizon colour continues.
    QLinearGradient sky(0, 0, 0, height * 0.75);
    sky.setStops({{0, palette.zenith}, {1, palette.horizon}});
    painter.fillRect(0, 0, width, height, sky);

    QColor halo = palette.sun;
    halo.setAlpha(90);
    QColor clear = palette.sun;
    clear.setAlpha(0);
    QRadialGradient sun({width * 0.8, height * 0.58}, height * 0.45);
    // With a radius of 324 pixels the disc is solid to about 78 and drops to the translucent halo
    // by 81, a step narrow enough to look like a soft edge. Past the radius the clear stop leaves
    // the sky as it is.
    sun.setStops({{0, palette.sun}, {0.24, palette.sun}, {0.25, halo}, {1, clear}});
    painter.fillRect(0, 0, width, height, sun);
}

void paintHills(QPainter& painter, const Palette& palette) {
    constexpr int ridges = 5;
    // The hue shifts the waves, so skies of different hues get different skylines.
    const double phase = palette.zenith.hue();
    for (int ridge = 0; ridge < ridges; ++ridge) {
        QPainterPath hill({0, height});
        for (int x = 0; x <= width; x += 4) {
            const double along = x * (0.0065 - 0.0008 * ridge) + phase + 2.1 * ridge;
            const double rise = 30 * std::sin(along) + 14 * std::sin(2.3 * along + ridge) +
                                4 * std::sin(6.1 * along);
            // Baselines run from y = 453.6 for the farthest ridge to 655.2 for the nearest. The
            // sines add at most 48, so even the lowest trough, at 703.2, stays above the bottom
            // edge.
            hill.lineTo(x, height * (0.63 + 0.07 * ridge) - rise);
        }
        hill.lineTo(width, height);
        painter.fillPath(hill,
                         mix(palette.horizon, palette.land, static_cast<float>(ridge + 2) / 6));
    }
}

void paintCaption(QPainter& painter, const QString& headline, const QString& detail) {
    // Without a headline the detail is dropped too.
    if (headline.isEmpty())
        return;
    constexpr int left = 88;
    painter.fillRect(left, 96, 96, 8, QColor(0xffd166));
    painter.setPen(Qt::white);
    QFont font("Liberation Sans");
    font.setPixelSize(36);
    painter.setFont(font);
    painter.drawText(left, 272, detail);
    font.setPixelSize(92);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(left - 4, 208, headline);
}

} // namespace

QByteArray picture(QSize size, const std::function<void(QPainter&)>& paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter has to end before the image is saved, hence the block of its own.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter);
    }
    QBuffer file;
    constexpr int lightCompression = 80;
    // PNG is lossless, so the quality only sets the effort: a higher number saves faster and makes
    // a larger file.
    image.save(&file, "PNG", lightCompression);
    return file.data();
}

QByteArray videoFile(const QByteArray& input, const QStringList& arguments) {
    QTemporaryFile file;
    // Opening gives the file its name; ffmpeg then needs -y to write over it. The file is deleted
    // on return.
    file.open();
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    ffmpeg.start(
        "ffmpeg",
        arguments +
            QString("-v error -c:v libx264 -preset ultrafast -c:a aac -f mp4 -y").split(' ') +
            QStringList{file.fileName()});
    ffmpeg.write(input);
    // ffmpeg reads its input up to the end of the stream, so it could wait forever if the channel
    // stayed open.
    ffmpeg.closeWriteChannel();
    if (!ffmpeg.waitForFinished(-1) || ffmpeg.exitStatus() != QProcess::NormalExit ||
        ffmpeg.exitCode() != 0)
        throw std::runtime_error("ffmpeg could not make a sample video");
    return file.readAll();
}

QByteArray landscape(const Palette& palette, const QString& headline, const QString& detail) {
    return picture(demoSize, [&](QPainter& painter) {
        paintSky(painter, palette);
        paintHills(painter, palette);
        paintCaption(painter, headline, detail);
    });
}

// The factor floor(2*t)*3 mod 5 steps through 0, 3, 1, 4, 2 fifths above 220 Hz, and the power of
// two folds each back into one octave. Three fifths give 220 * 3.375 / 2 = 371.25 Hz. The `min`
// term fades each note in over 5 ms, which avoids a click.
QByteArray chimeVideo(int seconds, const QString& headline, const QString& detail) {
    // A note of a pentatonic scale every half second, each dying away.
    const QString chimes = "0.2*sin(2*PI*220*pow(1.5,mod(floor(2*t)*3,5))"
                           "/pow(2,floor(0.585*mod(floor(2*t)*3,5)))*t)"
                           "*exp(-7*mod(t,0.5))*min(1,200*mod(t,0.5))";
    // The quotes keep the commas of the formula from ending the filter. The wave covers rows 360
    // to 660, below the caption.
    const QString graph =
        QString("aevalsrc='%1':s=44100,asplit[sound][plot];"
                "[plot]volume=4,showwaves=s=%2x300:r=30:mode=cline:draw=full:colors=#ffd166[wave];"
                "gradients=s=320x180:r=30:n=3:c0=#3a0ca3:c1=#c9184a:c2=#0466c8:speed=0.02:seed=7,"
                "scale=%2:%3[ground];"
                "[ground][wave]overlay=0:360[moving];[moving][0:v]overlay,format=yuv420p[video]")
            .arg(chimes)
            .arg(width)
            .arg(height);

    // The generated sources have no end, so -t sets the length. The graph must come last, as the
    // value of -filter_complex.
    return videoFile(
        picture(demoSize, [&](QPainter& painter) { paintCaption(painter, headline, detail); }),
        QString("-f png_pipe -i - -map [video] -map [sound] -t %1 -filter_complex")
                .arg(seconds)
                .split(' ') +
            QStringList{graph});
}

} // namespace signage::standin
