#pragma once

#include <QImage>

#include <chrono>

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

/// The content of an H.264 file in one colour, made by ffmpeg.
QByteArray videoBytes(const VideoRecipe& recipe = {});

/// Runs the event loop until every image and video view has its first picture or has failed.
void awaitDecoders(Stage& stage);

/// What the surface shows, shown or not. A held picture is there only if the stage was shown when
/// the hold began.
QImage renderSurface(Stage& stage);

/// The 24-bit colour of a pixel.
QRgb colourAt(const QImage& image, int x, int y);

/// Whether no channel differs by more than `tolerance`, as after lossy coding.
bool nearColour(QRgb actual, QRgb expected, int tolerance = 12);

} // namespace signage
