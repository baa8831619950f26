#pragma once

#include "graphics/GraphicsContext.h"
#include "graphics/Visual.h"
#include "graphics/video/DecoderPool.h"
#include "graphics/video/FrameRoute.h"
#include "graphics/video/PlacedPicture.h"
#include "platform/Clock.h"
#include "platform/Signal.h"

#include <chrono>
#include <optional>

namespace signage {

class VideoDecoder;
struct VideoNews;
struct VideoWishes;

/// A video with sound, stretched to the view's size. It plays in real time, hidden or not, and
/// keeps its last frame at the end. A view without a source holds no decoder, and no call blocks.
/// Notices come from the event loop, never from within a call, and a listener may destroy the view.
///
/// Where a video fills whole rows of the window, upright, unfiltered and at its own size, and the
/// window's pixel format and width are ones that libmpv writes exactly, each frame is converted
/// straight into the window's pixels on the event loop, and only what lies under the visuals above
/// it is kept aside for their repaints. Elsewhere, while something above it animates, and for a
/// while after something above it has changed where nothing was kept, as `FrameRoute` decides,
/// frames are converted on the decoder's thread into images of their own and copied. A picture that
/// the window alone holds is copied out of it while it is still whole there: before the view or an
/// ancestor is unseen, when a widget lies over it, and when the video fails, which keeps its last
/// picture.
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
    /// How long before its time a frame is handed over by libmpv, which leaves it to the view to
    /// show it when due; up to a second, and libmpv's own choice, some tens of milliseconds, until
    /// set.
    void setHandOverAhead(std::chrono::milliseconds ahead);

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
    bool showsFrames() const override;
    void filtersHeld() override { filtersDue.restart(); }
    void resized() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void paintPicture(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    void unseen() override;

    /// The window's pixels that the picture lands on, unchanged.
    struct Placement {
        QImage& pixels;
        QRect rect;
        /// What is being painted of the window.
        QRegion exposed;
    };
    std::optional<Placement> placement(QPainter& painter, QImage& window) const;
    /// Paints the picture where it lands in the window, or gives false for the painter to copy
    /// `frame`.
    bool paintInWindow(QPainter& painter, const Placement& place, QWidget* widget);
    /// The visuals above the picture, and whether any of them blends by a mode that reads the
    /// alpha below or anything below the picture paints under it.
    struct Surroundings {
        QRegion above;
        /// Where the visuals above lie and their opacity, as a hash.
        std::size_t look = 0;
        bool blendsAbove = false;
        bool paintsBelow = false;
    };
    Surroundings surroundings(const QTransform& toWindow, const QRect& rect) const;
    /// Whether the window still holds the latest picture, as it was drawn at `place`.
    bool heldInWindow(const Placement& place, const Surroundings& around) const;
    bool clearedForPaint(const Placement& place) const;
    /// Paints a repaint of the whole picture, or gives false for the painter to copy `frame`.
    bool paintWhole(QPainter& painter, const Placement& place, const Surroundings& around,
                    QWidget* widget);
    bool drawInPlace(const Placement& place, const Surroundings& around, QWidget* widget);
    /// Whether the picture is placed where it lands in this paint.
    bool placedAt(const Placement& place) const;
    /// Whether the window alone holds the picture on show, latest or not.
    bool onlyInWindow() const;
    /// Takes the latest picture out of the window, so that it stays when the decoder is gone or
    /// the window is painted over.
    void keepPictureFromWindow();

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
    std::optional<std::chrono::milliseconds> handOverAhead;
    /// On the monotonic clock, when the latest frame of the source arrived.
    std::optional<std::chrono::milliseconds> lastFrameAt;
    /// Shows a change of filters that no frame has taken up in time, as where frames stop just
    /// after it.
    Timer filtersDue;
    /// Where the latest picture of the source is. The picture on show is held by `frame` or by the
    /// window's pixels that `placed` names, never by both.
    enum class Latest {
        /// Nothing is held: before the first frame, or once a picture held only by the window has
        /// gone with its decoder.
        Nowhere,
        /// In `frame`, and nothing is placed.
        Frame,
        /// Announced by the decoder, to be drawn at the next paint; `frame` or `placed` holds the
        /// one before.
        Decoder,
        /// In the window, at `placed`, and `frame` is null.
        Window,
    };
    Latest latest = Latest::Nowhere;
    QImage frame;
    /// The window holds the picture only while the view has a part in each repaint of it, so the
    /// picture is taken out into `frame` when the view is unseen or lies under a widget, or when
    /// the decoder fails, and forgotten when a newer picture is held elsewhere or the decoder goes.
    PlacedPicture placed;
    /// The window was found to clear what it repaints, and so never holds a picture drawn in place.
    bool windowClears = false;
    FrameRoute route;
    DecoderPool::Ticket session;
    std::shared_ptr<VideoDecoder> decoder;
};

} // namespace signage
