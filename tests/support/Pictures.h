#pragma once

#include <QImage>

#include <chrono>

class QWidget;

namespace signage {

class Stage;

/// An image file's content, in one 24-bit colour.
QByteArray imageBytes(QRgb colour, QSize size = {4, 4}, const char* format = "png");

struct VideoRecipe {
    QRgb colour = 0x0000FF;
    std::chrono::milliseconds length{400};
    QSize size{32, 32};
    bool sound = false;
};

/// The content of a file that ffmpeg makes from its generated sources ("-f lavfi" comes first) with
/// these options, separated by single blanks; the name's extension chooses the container.
QByteArray ffmpegBytes(const QString& options, const QString& fileName);

/// The content of an H.264 file in one colour, made by ffmpeg.
QByteArray videoBytes(const VideoRecipe& recipe = {});

/// How a quartered clip is coded: what follows its four quarters in the filter graph (a leading
/// comma continues it), ffmpeg's options for the output, and the file's extension.
struct QuarterCoding {
    QString options = "-preset ultrafast -pix_fmt yuv420p";
    QString extension = "mp4";
};

/// A clip of `size` whose quarters are red, green, blue and yellow, row by row from the top left,
/// so that any turn or mirror of it shows. H.264 unless `coding` says otherwise.
QByteArray quarteredVideoBytes(QSize size, std::chrono::milliseconds length,
                               const QuarterCoding& coding = {});

/// Where a clip keeps the turn that it asks for.
enum class TurnKept { InTheContainer, InThePictures };

/// The same clip, its pictures copied as they are, asking for them to be shown turned `degrees`
/// counter-clockwise, as a phone stores what it films upright. The container is that of
/// `extension`; only H.264 can keep its turn in its pictures.
QByteArray turnedVideoBytes(const QByteArray& clip, int degrees,
                            TurnKept kept = TurnKept::InTheContainer,
                            const QString& extension = "mp4");

/// Runs the event loop until every image and video view has its first picture or has failed.
void awaitDecoders(Stage& stage);

/// What the surface shows, shown or not. A held picture is there only if the stage was shown when
/// the hold began.
QImage renderSurface(Stage& stage);

/// Runs the event loop until a shown top-level widget can be seen and has been painted, which on
/// some platforms waits for a compositor.
void awaitExposed(const QWidget& window);

/// What a shown top-level widget's own pixels show on a black screen, without painting it anew.
/// They are read by their format and alpha as a compositor reads them, so that a transparent pixel
/// is black, whatever its colour bytes hold.
QImage shownInWindow(const QWidget& window);

/// The 24-bit colour of a pixel.
QRgb colourAt(const QImage& image, int x, int y);

/// The largest difference of any channel, alpha too, between two pictures of one size.
int largestDifference(const QImage& one, const QImage& other);

/// Whether no channel differs by more than `tolerance`, as after lossy coding.
bool nearColour(QRgb actual, QRgb expected, int tolerance = 12);

} // namespace signage
