/*
 * Looks for a video in the stored content a quarter of a second after an item starts, and loads
 * the back end at the first find.
 */
#include "playback/VideoWarmUp.h"

#include "content/Database.h"
#include "graphics/video/VideoView.h"

namespace signage {

VideoWarmUp::VideoWarmUp(Clock& clock, Database& database, VideoView& video)
    : database(database), video(video),
      delay(
          clock, 250ms, [this] { lookForVideo(); }, Timer::Mode::Once) {}

void VideoWarmUp::itemStarted() {
    if (!warm)
        delay.start();
}

void VideoWarmUp::lookForVideo() {
    constexpr const char* anyVideo =
        "SELECT 1 FROM media WHERE mediaType = 'video' "
        "UNION ALL SELECT 1 FROM doodleAssets WHERE lower(type) = 'video' "
        "UNION ALL SELECT 1 FROM endorsements WHERE type = 'video' LIMIT 1";
    // While this stays false, later item starts repeat the search; once true, they start none.
    warm = !database.query(anyVideo).empty();
    if (warm)
        video.loadBackEnd();
}

} // namespace signage
