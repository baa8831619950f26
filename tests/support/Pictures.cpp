#include "support/Pictures.h"

#include "graphics/DecoderPool.h"
#include "graphics/Stage.h"
#include "support/EventLoop.h"
#include "support/TempFolder.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QWidget>

#include <stdexcept>

namespace signage {

QByteArray imageBytes(QRgb colour, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xFF000000 | colour);
    QBuffer buffer;
    if (!image.save(&buffer, format))
        throw std::runtime_error("Cannot write a test image");
    return buffer.data();
}

QByteArray videoBytes(const VideoRecipe& recipe) {
    const TempFolder folder;
    QFile file(folder.path("video.mp4"));
    QString options = QString("-v error -f lavfi -i color=c=0x%1:s=%2x%3:r=25 ")
                          .arg(recipe.colour, 6, 16, QChar('0'))
                          .arg(recipe.size.width())
                          .arg(recipe.size.height());
    if (recipe.sound)
        options += "-f lavfi -i sine ";
    options += QString("-t %1ms -preset ultrafast -pix_fmt yuv420p").arg(recipe.length.count());
    if (QProcess::execute("ffmpeg", options.split(' ') << file.fileName()) != 0 ||
        !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Cannot make a test video with ffmpeg");
    return file.readAll();
}

void awaitDecoders(Stage& stage) {
    if (!pumpUntil([&] { return stage.context().decoders.idle(); }))
        throw std::runtime_error("A decoder never reported");
}

QImage renderSurface(Stage& stage) {
    return stage.surfaceWidget().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb colourAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

bool nearColour(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

} // namespace signage
