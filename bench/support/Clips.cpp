/*
 * Fills in an ffmpeg command line from a recipe and returns the bytes of the clip, and reads the
 * machine's load from /proc.
 */
#include "bench/support/Clips.h"

#include "support/Pictures.h"

#include <QFile>

namespace signage {

QByteArray grainyClip(const ClipRecipe& recipe) {
    // The rate is capped at its average and the buffer holds two seconds of it: 8 Mbit/s gives a
    // buffer of 16M.
    return ffmpegBytes(
        QString("-i testsrc2=s=%1x%2:r=%3,noise=alls=24:allf=t -t %4 -c:v libx264 "
                "-preset veryfast -b:v %5M -maxrate %5M -bufsize %6M -pix_fmt yuv420p")
            .arg(recipe.size.width())
            .arg(recipe.size.height())
            .arg(recipe.framesPerSecond)
            .arg(recipe.length.count())
            .arg(recipe.megabitsPerSecond)
            .arg(2 * recipe.megabitsPerSecond),
        "clip.mp4");
}

std::string loadAverage() {
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').front().toStdString() : "?";
}

} // namespace signage
