#pragma once

#include "platform/Clock.h"

namespace signage {

class Database;
class VideoView;

/// Has the video back end loaded in the background once the stored content holds a video. On a
/// slow device, loading it with the first video takes longer than the outgoing picture is held; a
/// display of stills is spared its memory.
class VideoWarmUp {
public:
    VideoWarmUp(Clock& clock, Database& database, VideoView& video);

    /// Looks at the content shortly, when the item that has just begun has its picture.
    void itemStarted();

private:
    void lookForVideo();

    Database& database;
    VideoView& video;
    bool warm = false;
    Timer delay;
};

} // namespace signage
