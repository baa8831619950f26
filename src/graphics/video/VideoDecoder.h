#pragma once

#include "graphics/video/FrameConversion.h"
#include "graphics/video/FramePool.h"

#include <QImage>
#include <QString>

#include <chrono>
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
    /// Frames are announced rather than drawn, and the view draws each with `draw` where it is
    /// shown.
    bool inPlace = false;
    /// How long before its time libmpv hands a frame over, to be held until it is due; libmpv's
    /// own choice where unset.
    std::optional<std::chrono::milliseconds> handOverAhead;
};

/// What has happened since the news was last taken. Only the latest frame is kept.
struct VideoNews {
    bool opened = false;
    QImage frame;
    /// A frame waits for `draw`. It replaces `frame`, and the other way round.
    bool frameDue = false;
    /// The wish for a rewind that the video had last served when it reached its end.
    std::optional<int> endedAfterRewinds;
    std::optional<QString> error;
};

/// Plays one file. `run` takes a thread for itself; the rest is called from the event loop and
/// never waits for the decoder, but for `draw` while a conversion is under way.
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

    /// Converts the frame that is due, or else the latest again, into `pixels`, rows of `size`
    /// pixels of `format`, `stride` bytes apart. It may also write the padding between rows, and a
    /// row that `FrameConversion::drawsInto` refuses for its width up to the next multiple of 64
    /// pixels, which `stride` must leave room for, the last row's too. Gives false before the first
    /// frame or once the decoder has stopped, having written nothing, and when libmpv fails, which
    /// the decoder then reports as the video's failure. It waits only while the decoder converts a
    /// frame of its own.
    bool draw(uchar* pixels, QSize size, qsizetype stride, QImage::Format format,
              FourthByte fourth);

    /// Whether `draw` writes rows of this many pixels of this format exactly, and in one pass, as
    /// `FrameConversion::drawsInto` judges for the clip at hand.
    bool drawsInto(QImage::Format format, int width);

    /// The same as `draw`, into an image with opaque alpha: one that the caller has let go of since
    /// an earlier call, where there is one of this size. A null one where `draw` gives false.
    QImage drawn(QSize size);

private:
    class Playback;

    /// Waits for something to do. Gives nothing once the decoder is to finish.
    std::optional<VideoWishes> awaitWork();
    /// Returns early when the decoder is to finish.
    void pause(std::chrono::nanoseconds duration);
    void wake();
    void publish(const std::function<void(VideoNews&)>& add);
    /// Converts the frame at hand through the playback, and reports its failure as the video's.
    bool convert(uchar* pixels, QSize size, qsizetype stride, QImage::Format format,
                 FourthByte fourth);

    const QString source;
    const std::function<void()> announce;
    std::mutex mutex;
    std::condition_variable woken;
    bool workWaiting = true;
    bool finished = false;
    VideoWishes wished;
    std::optional<VideoNews> news;
    /// How the playback converts the clip's frames, as far as it has learnt.
    FrameConversion conversion;

    /// libmpv's render calls must never overlap, and they come from two threads.
    std::mutex rendering;
    Playback* live = nullptr;
    /// Counts the frames converted, so that the decoder knows when an announced one was drawn.
    std::uint64_t conversions = 0;
    /// What `drawn` has handed out, for the event loop alone.
    FramePool drawnFrames;
};

} // namespace signage
