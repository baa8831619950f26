#pragma once

#include "graphics/DecoderPool.h"
#include "graphics/GraphicsContext.h"
#include "graphics/Visual.h"
#include "platform/Signal.h"

namespace signage {

class VideoDecoder;
struct VideoNews;
struct VideoWishes;

/// A video with sound, stretched to the view's size. It plays in real time, hidden or not, and
/// keeps its last frame at the end. A view without a source holds no decoder, and no call blocks.
/// Notices come from the event loop, never from within a call, and a listener may destroy the view.
class VideoView : public Visual {
public:
    explicit VideoView(const GraphicsContext& context, Visual* parent = nullptr);
    ~VideoView() override;

    /// Loads in the background what the first video of any view would otherwise wait for.
    void loadBackEnd();

    const QString& source() const { return location; }

    /// Takes a path or a file URL, and drops the previous video and its frame. The new one shows
    /// its first frame and waits there, unless autoplay is on or `play` is called. The source that
    /// the view already has is loaded anew.
    void setSource(const QString& source);

    /// Off at first.
    void setAutoPlay(bool autoPlay);
    /// Off at first. A looping video never completes.
    void setLooping(bool looping);
    /// From 0 to 1, and 1 at first.
    void setVolume(double volume);

    /// May be called before `ready`. A completed video starts again.
    void play();
    void pause();
    /// Pauses and goes back to the start.
    void stop();

    /// True while a video that is ready runs.
    bool playing() const { return state == State::Open && wantsToPlay; }

    /// True from `setSource` until `firstFrame` or `failed`.
    bool loading() const { return awaited; }

    /// The file has been opened.
    Signal<> ready;
    /// Follows `ready`. A file with sound alone has a black frame.
    Signal<> firstFrame;
    Signal<> completed;
    /// The source cannot be played, or no further. It has been reported; no completion follows.
    Signal<> failed;

private:
    enum class State { Idle, Opening, Open, Completed };

    Content content() const override;
    Picture picture(const QRectF&) override;
    void resized() override;

    VideoWishes wishes() const;
    void open();
    void close();
    void steer();
    void hear(VideoNews news);

    GraphicsContext context;
    QString location;
    State state = State::Idle;
    bool autoPlaying = false;
    bool loops = false;
    bool wantsToPlay = false;
    bool awaited = false;
    double loudness = 1;
    int rewinds = 0;
    QImage frame;
    DecoderPool::Ticket session;
    std::shared_ptr<VideoDecoder> decoder;
};

} // namespace signage
