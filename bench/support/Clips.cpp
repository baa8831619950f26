#include "bench/support/Clips.h"

#include "support/TempFolder.h"

#include <QFile>
#include <QProcess>

namespace signage {

QByteArray grainyClip(const ClipRecipe& recipe) {
    const TempFolder folder;
    const QString file = folder.path("clip.mp4");
    const QString source = QString("testsrc2=s=%1x%2:r=%3,noise=alls=24:allf=t")
                               .arg(recipe.size.width())
                               .arg(recipe.size.height())
                               .arg(recipe.framesPerSecond);
    const QString rate = QString("%1M").arg(recipe.megabitsPerSecond);
    const QString buffer = QString("%1M").arg(2 * recipe.megabitsPerSecond);
    if (QProcess::execute(
            "ffmpeg", {"-v",       "error",   "-f",       "lavfi",
                       "-i",       source,    "-t",       QString::number(recipe.length.count()),
                       "-c:v",     "libx264", "-preset",  "veryfast",
                       "-b:v",     rate,      "-maxrate", rate,
                       "-bufsize", buffer,    "-pix_fmt", "yuv420p",
                       file}) != 0)
        throw std::runtime_error("ffmpeg could not make the clip");
    QFile clip(file);
    if (!clip.open(QIODevice::ReadOnly))
        throw std::runtime_error("ffmpeg left no clip");
    return clip.readAll();
}

std::string loadAverage() {
    QFile file("/proc/loadavg");
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').front().toStdString() : "?";
}

} // namespace signage
