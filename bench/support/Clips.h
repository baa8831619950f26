#pragma once

#include <QByteArray>
#include <QSize>

#include <chrono>
#include <string>

namespace signage {

struct ClipRecipe {
    QSize size;
    int framesPerSecond = 30;
    int megabitsPerSecond = 8;
    std::chrono::seconds length;
};

/// H.264 of a moving pattern under film grain, made by ffmpeg. The grain makes every frame unlike
/// the last, as in a camera's footage, so that neither a decoder nor any copy of the picture finds
/// work to skip, and so that every frame is a picture of its own on the screen. Raises
/// `std::runtime_error` when ffmpeg fails.
QByteArray grainyClip(const ClipRecipe& recipe);

/// Over the last minute, as `uptime` shows it: figures are only as even as the machine is quiet.
std::string loadAverage();

} // namespace signage
