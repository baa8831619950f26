#pragma once

#include <QByteArray>
#include <QSize>

#include <chrono>
#include <string>

namespace signage {

/// How the benches of a full-screen video play their clip: one span after a warm-up, both within
/// the first pass through the clip, so that no player's return to its start is measured.
constexpr int framesPerSecond = 30;
constexpr std::chrono::seconds clipLength{15};
constexpr std::chrono::seconds warmUp{3};
constexpr std::chrono::seconds span{8};
/// Pictures on the screen before the warm-up begins, to know that the video plays.
constexpr int firstPictures = 10;
/// Five, since on a shared machine one turn in three can stray by a fifth.
constexpr int turns = 5;

/// A screen size and the bit rate of the clip made for it.
struct Format {
    const char* name;
    QSize size;
    int megabitsPerSecond;
};

constexpr Format formats[] = {{"1080p", {1920, 1080}, 8}, {"2160p", {3840, 2160}, 20}};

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
