#pragma once

#include "graphics/DecoderPool.h"
#include "graphics/GraphicsContext.h"
#include "graphics/Visual.h"
#include "platform/Signal.h"

#include <QPointer>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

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
/// while after something above it has changed where nothing was kept, frames are converted on the
/// decoder's thread into images of their own and copied. A video that fails keeps its last picture.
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
    void resized() override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void paintPicture(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget);
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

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
    void keepBeneath(const QImage& window, const QRegion& area);
    void makeKeptOpaque();
    void restoreBeneath(QPainter& painter) const;
    /// Whether the window alone holds the picture on show, latest or not.
    bool onlyInWindow() const;
    /// Takes the latest picture out of the window, so that it stays when the decoder is gone or
    /// the window is painted over.
    void keepPictureFromWindow();
    void countPaintShownWhole();
    /// Has frames converted on the decoder's thread until enough quiet ones have been shown.
    void drawAside();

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
    /// Where the latest picture of the source is.
    enum class Latest {
        /// Before the first frame.
        Nowhere,
        /// In `frame`.
        Frame,
        /// Announced by the decoder and drawn nowhere yet; `frame` or the window (`placed`) shows
        /// the one before.
        Decoder,
        /// In the window's pixels, at `placed`.
        Window,
    };
    Latest latest = Latest::Nowhere;
    QImage frame;
    /// A picture drawn straight into the window: the latest, or the one before a frame that is
    /// due. `beneath` keeps what lies under the visuals above it there, which they paint over.
    struct Placed {
        QRect rect;
        QSize windowSize;
        QImage::Format format = QImage::Format_Invalid;
        /// The fourth byte is filled over the whole picture, not only in what `beneath` keeps.
        bool opaque = false;
        QPointer<QWidget> widget;
    };
    std::optional<Placed> placed;
    QRegion kept;
    std::vector<std::pair<QRect, QImage>> beneath;
    /// The decoder is told to announce its frames rather than convert them.
    bool inPlaceWanted = false;
    /// The window was found to clear what it repaints, and so never holds a picture drawn in place.
    bool windowClears = false;
    /// Repaints of the whole picture in a row, where it could be drawn in place with nothing above
    /// it changed, up to the count needed.
    unsigned quietFrames = 0;
    /// Since the picture was last painted whole, a visual above has moved, turned, resized or
    /// faded, or part of the picture has been repainted, which is how other changes show.
    bool changedAbove = false;
    /// Where the visuals above lay at the last paint, and their opacity.
    std::size_t lookAbove = 0;
    /// For each of the last eight repaints of the whole picture, the latest in the lowest bit,
    /// whether it followed such a change.
    std::uint8_t busyPaints = 0;
    DecoderPool::Ticket session;
    std::shared_ptr<VideoDecoder> decoder;
};

} // namespace signage
