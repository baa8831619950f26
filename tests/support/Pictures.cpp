/*
 * Makes test images and clips, and reads back what a stage or window shows. Clips come from the
 * ffmpeg program, which writes into a temporary folder from which the bytes are then read. The
 * waiting functions run the event loop, since decoding and exposure finish there. The comparisons
 * at the end let tests judge the pixels exactly or with some tolerance.
 */
#include "support/Pictures.h"

#include "graphics/Stage.h"
#include "graphics/video/DecoderPool.h"
#include "support/EventLoop.h"
#include "support/TempFolder.h"

#include <QBackingStore>
#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <stdexcept>

namespace signage {

QByteArray imageBytes(QRgb colour, QSize size, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xFF000000 | colour);
    QBuffer buffer;
    // The buffer need not be opened first: the image writer does that.
    if (!image.save(&buffer, format))
        throw std::runtime_error("Cannot write a test image");
    return buffer.data();
}

QByteArray ffmpegBytes(const QString& options, const QString& fileName) {
    const TempFolder folder;
    QFile file(folder.path(fileName));
    // Two blanks in a row would make an empty argument. The file's path is added after the split,
    // so blanks in it do no harm.
    const QStringList arguments = ("-v error -f lavfi " + options).split(' ');
    if (QProcess::execute("ffmpeg", arguments + QStringList(file.fileName())) != 0 ||
        !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("ffmpeg could not make " + fileName.toStdString() + " with " +
                                 options.toStdString());
    return file.readAll();
}

QByteArray videoBytes(const VideoRecipe& recipe) {
    // The colour is padded to six hex digits, so 0x0000FF becomes 0000ff. Its alpha bits must be
    // clear, or they would add digits.
    QString options = QString("-i color=c=0x%1:s=%2x%3:r=25 ")
                          .arg(recipe.colour, 6, 16, QChar('0'))
                          .arg(recipe.size.width())
                          .arg(recipe.size.height());
    // The "-f lavfi" that `ffmpegBytes` puts first holds for the first input only, so the sine
    // needs its own. Both sources are endless; "-t" after them ends the output.
    if (recipe.sound)
        options += "-f lavfi -i sine ";
    options += QString("-t %1ms -preset ultrafast -pix_fmt yuv420p").arg(recipe.length.count());
    return ffmpegBytes(options, "video.mp4");
}

QByteArray quarteredVideoBytes(QSize size, std::chrono::milliseconds length,
                               const QuarterCoding& coding) {
    // A size of 64 x 32 gives quarters of 32 x 16. The halves are rounded down, so an odd width or
    // height comes out one pixel smaller.
    const QString quarter = QString("%1x%2:r=25:d=%3ms")
                                .arg(size.width() / 2)
                                .arg(size.height() / 2)
                                .arg(length.count());
    const QString graph = QString("-i color=red:%1[a];color=green:%1[b];color=blue:%1[c];"
                                  "color=yellow:%1[d];[a][b]hstack[top];[c][d]hstack[bottom];"
                                  "[top][bottom]vstack")
                              .arg(quarter);
    // A leading comma must follow the graph without a blank, or the split would tear the filter
    // chain into two arguments.
    return ffmpegBytes(graph + (coding.options.startsWith(',') ? "" : " ") + coding.options,
                       "quartered." + coding.extension);
}

QByteArray turnedVideoBytes(const QByteArray& clip, int degrees, TurnKept kept,
                            const QString& extension) {
    const TempFolder folder;
    const QString upright = folder.write("upright." + extension, clip);
    QFile turned(folder.path("turned." + extension));
    // Its complaints are left unread: the first way fails where the second is the one.
    const auto ffmpeg = [](const QStringList& arguments) {
        QProcess process;
        // "-y" lets the second way overwrite a file that the first may have left behind.
        process.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
        return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    };
    const QString angle = QString::number(degrees);
    // Starts with the input, so options put before this list apply to the input and those put
    // after it to the output.
    const QStringList copy = {"-i", upright, "-c", "copy"};
    // In the pictures, the turn is a message in the stream before each key frame. In the
    // container, FFmpeg 7 takes it as an option of the input and ignores the stream's "rotate"
    // tag, which is FFmpeg 5's only way; both write the same matrix.
    const bool made =
        kept == TurnKept::InThePictures
            ? ffmpeg(copy + QStringList{"-bsf:v",
                                        "h264_metadata=display_orientation=insert:rotate=" + angle,
                                        turned.fileName()})
            : ffmpeg(QStringList{"-display_rotation:v", angle} + copy +
                     QStringList(turned.fileName())) ||
                  ffmpeg(copy +
                         QStringList{"-metadata:s:v:0", "rotate=" + angle, turned.fileName()});
    if (!made)
        throw std::runtime_error("ffmpeg could not turn a clip");
    if (!turned.open(QIODevice::ReadOnly))
        throw std::runtime_error("ffmpeg left no turned clip");
    return turned.readAll();
}

void awaitDecoders(Stage& stage) {
    if (!pumpUntil([&] { return stage.context().decoders.idle(); }))
        throw std::runtime_error("A decoder never reported");
}

QImage renderSurface(Stage& stage) {
    return stage.surfaceWidget().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void awaitExposed(const QWidget& window) {
    // The widget is painted as the exposure is handled.
    if (!pumpUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }))
        throw std::runtime_error("The window was never exposed");
}

QImage shownInWindow(const QWidget& window) {
    awaitExposed(window);
    const QPaintDevice* device =
        window.backingStore() ? window.backingStore()->paintDevice() : nullptr;
    // The cast below holds only for a paint device that is a `QImage`.
    if (!device || device->devType() != QInternal::Image)
        throw std::runtime_error("The window has no pixels of its own to read");
    const auto& pixels = *static_cast<const QImage*>(device);
    if (!pixels.hasAlphaChannel())
        return pixels.convertToFormat(QImage::Format_RGB32);
    // Over black, a premultiplied pixel shows its colour bytes; none can be brighter than its
    // alpha.
    QImage shown = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < shown.height(); ++y) {
        // `scanLine` detaches the copy, so the window's own pixels stay as they are.
        auto* line = reinterpret_cast<QRgb*>(shown.scanLine(y));
        for (int x = 0; x < shown.width(); ++x) {
            const int alpha = qAlpha(line[x]);
            // A red of 200 under an alpha of 100 becomes 100, and under an alpha of 0 it becomes
            // black. `qRgb` makes the result opaque.
            line[x] = qRgb(std::min(qRed(line[x]), alpha), std::min(qGreen(line[x]), alpha),
                           std::min(qBlue(line[x]), alpha));
        }
    }
    return shown.convertToFormat(QImage::Format_RGB32);
}

QRgb colourAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// Goes by the size of `one`, so `other` must be at least as large. The result runs from 0 for
// equal pictures to 255.
int largestDifference(const QImage& one, const QImage& other) {
    int largest = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            const QRgb a = one.pixel(x, y);
            const QRgb b = other.pixel(x, y);
            largest =
                std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                          std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        }
    }
    return largest;
}

// The limit itself still passes: with a tolerance of 12, a blue of 243 is near 255 and 242 is not.
// Alpha is not compared.
bool nearColour(QRgb actual, QRgb expected, int tolerance) {
    return std::abs(qRed(actual) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(actual) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(actual) - qBlue(expected)) <= tolerance;
}

} // namespace signage
