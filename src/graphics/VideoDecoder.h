#pragma once

#include <QImage>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>

namespace signage {

/// What a video should be doing.
struct VideoWishes {
    bool playing = false;
    bool looping = false;
    double volume = 1;
    /// Each increase sends the video back to its start.
    int rewinds = 0;
    QSize size;
};

/// What has happened since the news was last taken. Only the latest frame is kept.
struct VideoNews {
    bool opened = false;
    QImage frame;
    /// The wish for a rewind that the video had last served when it reached its end.
    std::optional<int> endedAfterRewinds;
    std::optional<QString> error;
};

/// Plays one file. `run` takes a thread for itself; the rest is called from the event loop and
/// never waits for the decoder.
class VideoDecoder {
public:
    /// `announce` is called on the decoder's thread when there is news to take.
    VideoDecoder(QString source, VideoWishes wishes, std::function<void()> announce);

    /// Blocks while libmpv is loaded. A failure is left for the first video to report.
    static void loadLibrary();

    /// Returns after `finish` or a failure.
    void run();

    void steer(const VideoWishes& wishes);
    VideoNews takeNews();
    void finish();

private:
    class Playback;

    /// Waits for something to do. Gives nothing once the decoder is to finish.
    std::optional<VideoWishes> awaitWork();
    void wake();
    void publish(const std::function<void(VideoNews&)>& add);

    const QString source;
    const std::function<void()> announce;
    std::mutex mutex;
    std::condition_variable woken;
    bool workWaiting = true;
    bool finished = false;
    VideoWishes wished;
    std::optional<VideoNews> news;
};

} // namespace signage
