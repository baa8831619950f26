#include "graphics/VideoDecoder.h"

#include "graphics/MediaPath.h"
#include "graphics/Mpv.h"
#include "platform/Heap.h"

#include <QFile>
#include <QSysInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace signage {
namespace {

constexpr std::pair<const char*, const char*> options[] = {
    {"vo", "libmpv"},
    {"profile", "sw-fast"},
    // libswscale converts a frame into packed pixels in one pass. zimg, with the repacking around
    // it, takes about twice the CPU, and at 2160p on four cores that costs frames.
    {"sws-allow-zimg", "no"},
    {"hwdec", "auto-copy"},
    // Each thread holds frames of its own, and by default there is one for every core.
    {"vd-lavc-threads", "4"},
    {"keepaspect", "no"},
    {"keep-open", "yes"},
    {"keep-open-pause", "no"},
    {"pause", "yes"},
    // SDL is left out: it offers no other device, and leaks each time that it finds none.
    {"ao", "pipewire,pulse,alsa,jack"},
    {"audio-fallback-to-null", "yes"},
    // A file is only ever itself: not a playlist, and no reason to open others.
    {"access-references", "no"},
    {"demuxer", "lavf"},
    {"demuxer-lavf-o", "protocol_whitelist=none"},
    {"autoload-files", "no"},
    // Frames beyond 8K are refused before memory is taken for them.
    {"vd-lavc-o", "max_pixels=35651584"},
    {"sid", "no"},
    {"osd-level", "0"},
    {"input-default-bindings", "no"},
    {"load-scripts", "no"},
};

/// These exist only where libmpv was built with scripting.
constexpr const char* builtInScripts[] = {"osc", "ytdl", "load-stats-overlay", "load-osd-console",
                                          "load-auto-profiles"};

/// The labels of the observed properties. Other events bear 0.
enum Observed : std::uint64_t { endReached = 1, outputOpen };

/// libmpv hands over a frame a little before it is due, never this far ahead: such a time is read
/// on the wrong clock, and the frame is shown at once rather than late.
constexpr std::chrono::seconds longestWait{1};

constexpr int mostClosingTurns = 100;
constexpr double closingTurnSeconds = 0.002;

/// How libmpv names the pixel layouts of Qt's four-byte formats. Qt's 32-bit formats are words in
/// the machine's byte order, its 8888 formats bytes in their named order.
struct Layout {
    QImage::Format format;
    /// Leaves the fourth byte undefined; the only kind that libmpv documents.
    const char* plain;
    /// Fills the fourth byte opaque.
    const char* filled;
    int alphaByte;
};

constexpr bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
constexpr const char* wordPlain = littleEndian ? "bgr0" : "0rgb";
constexpr const char* wordFilled = littleEndian ? "bgra" : "argb";
constexpr int wordAlphaByte = littleEndian ? 3 : 0;

constexpr Layout layouts[] = {
    {QImage::Format_RGB32, wordPlain, wordFilled, wordAlphaByte},
    {QImage::Format_ARGB32, wordPlain, wordFilled, wordAlphaByte},
    {QImage::Format_ARGB32_Premultiplied, wordPlain, wordFilled, wordAlphaByte},
    {QImage::Format_RGBX8888, "rgb0", "rgba", 3},
    {QImage::Format_RGBA8888, "rgb0", "rgba", 3},
    {QImage::Format_RGBA8888_Premultiplied, "rgb0", "rgba", 3},
};

const Layout* layoutOf(QImage::Format format) {
    const auto found = std::ranges::find(layouts, format, &Layout::format);
    return found != std::end(layouts) ? found : nullptr;
}

bool hasAlpha(QImage::Format format) {
    return QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
}

bool isAlphaOpaque(const uchar* pixels, QSize size, qsizetype stride, int alphaByte) {
    for (int y = 0; y < size.height(); ++y) {
        const uchar* row = pixels + y * stride + alphaByte;
        for (int x = 0; x < size.width(); ++x) {
            if (row[x * 4] != 0xFF)
                return false;
        }
    }
    return true;
}

void makeAlphaOpaque(uchar* pixels, QSize size, qsizetype stride, int alphaByte) {
    for (int y = 0; y < size.height(); ++y) {
        uchar* row = pixels + y * stride + alphaByte;
        for (int x = 0; x < size.width(); ++x)
            row[x * 4] = 0xFF;
    }
}

/// libmpv converts rows with vector instructions only when they start on such a boundary.
constexpr std::size_t rowAlignment = 64;

/// libswscale converts a row in blocks of pixels, and some releases write the whole of the last
/// block even where the row ends inside it: FFmpeg 5.1 on x86 writes 8 pixels past the end of a
/// row whose width is 8 more than a multiple of 16. A row of whole blocks of this size, which
/// leaves room for wider vector units, is never overrun.
constexpr int blockPixels = 64;

QImage alignedFrame(QSize size) {
    const auto stride = std::size_t(size.width() + blockPixels - 1) / blockPixels * blockPixels * 4;
    void* pixels = std::aligned_alloc(rowAlignment, stride * size.height());
    if (!pixels)
        throw std::bad_alloc();
    return {static_cast<uchar*>(pixels), size.width(), size.height(), qsizetype(stride),
            QImage::Format_RGB32,        std::free,    pixels};
}

bool isFlagSet(const mpv_event& propertyChange) {
    const auto& property = *static_cast<const mpv_event_property*>(propertyChange.data);
    return property.format == MPV_FORMAT_FLAG && *static_cast<const int*>(property.data);
}

} // namespace

/// One libmpv instance. Its frames are converted on this thread or on the view's, one at a time
/// under the lock on rendering, which is never held while a thread waits for libmpv's core.
class VideoDecoder::Playback {
public:
    explicit Playback(VideoDecoder& owner) : owner(owner) {
        const QByteArray path = QFile::encodeName(mediaPath(owner.source));
        handle.reset(mpv.create());
        if (!handle)
            throw std::runtime_error("libmpv cannot be started");
        for (const auto& [name, value] : options)
            check(mpv.setOptionString(handle.get(), name, value));
        for (const char* script : builtInScripts)
            mpv.setOptionString(handle.get(), script, "no");
        check(mpv.initialize(handle.get()));
        check(mpv.observeProperty(handle.get(), endReached, "eof-reached", MPV_FORMAT_FLAG));

        char api[] = MPV_RENDER_API_TYPE_SW;
        mpv_render_param parameters[] = {{MPV_RENDER_PARAM_API_TYPE, api}, {}};
        mpv_render_context* created = nullptr;
        check(mpv.renderContextCreate(&created, handle.get(), parameters));
        renderer.reset(created);

        const auto wake = [](void* decoder) { static_cast<VideoDecoder*>(decoder)->wake(); };
        mpv.setWakeupCallback(handle.get(), wake, &owner);
        mpv.renderContextSetUpdateCallback(renderer.get(), wake, &owner);
        command({"loadfile", path.constData()});

        const std::lock_guard lock(owner.rendering);
        owner.live = this;
    }

    Playback(const Playback&) = delete;
    Playback& operator=(const Playback&) = delete;

    ~Playback() { leaveTheView(); }

    void step(const VideoWishes& wishes) {
        const bool resized = applied.size != wishes.size;
        apply(wishes);
        for (;;) {
            const mpv_event& event = *mpv.waitEvent(handle.get(), 0);
            if (event.event_id == MPV_EVENT_NONE)
                break;
            hear(event);
        }
        std::uint64_t conversions = 0;
        const std::optional<std::int64_t> target = nextFrame(&conversions);
        if (!target) {
            if (resized && hasPicture && !wishes.inPlace)
                show(0);
        } else if (!wishes.inPlace) {
            show(*target);
        } else if (announcedAfter != conversions) {
            // The view draws the frame as soon as it hears of it, so it is announced when due. A
            // view that is not painted never draws it, and libmpv then drops it as late.
            awaitTarget(*target);
            announcedAfter = conversions;
            // Frames of this size are not needed while the view draws in place.
            std::erase_if(frames, &QImage::isDetached);
            owner.publish([](VideoNews& news) {
                news.frame = {};
                news.frameDue = true;
            });
        }
    }

    /// The caller holds the lock on rendering.
    bool drawFor(uchar* pixels, QSize size, qsizetype stride, QImage::Format format, Alpha alpha) {
        if (!hasPicture)
            return false;
        convert(pixels, size, stride, format, alpha);
        return true;
    }

    /// Once this returns, the view can no longer draw and none of its drawing is under way.
    void leaveTheView() {
        const std::lock_guard lock(owner.rendering);
        owner.live = nullptr;
    }

    /// Destroyed while playing, libmpv waits a fifth of a second for a frame that nobody takes,
    /// with its sound running on and its memory held. So frames are taken, unseen, until its output
    /// has closed.
    void stop() {
        leaveTheView();
        int yes = 1;
        int no = 0;
        mpv_render_param unseen[] = {{MPV_RENDER_PARAM_SKIP_RENDERING, &yes},
                                     {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &no},
                                     {}};
        command({"stop"});
        check(mpv.observeProperty(handle.get(), outputOpen, "vo-configured", MPV_FORMAT_FLAG));
        for (int turn = 0; turn < mostClosingTurns; ++turn) {
            if (mpv.renderContextUpdate(renderer.get()) & MPV_RENDER_UPDATE_FRAME)
                mpv.renderContextRender(renderer.get(), unseen);
            const mpv_event& event = *mpv.waitEvent(handle.get(), closingTurnSeconds);
            if (event.reply_userdata == outputOpen && !isFlagSet(event))
                return;
        }
    }

private:
    void check(int status) const {
        if (status < 0)
            throw std::runtime_error(mpv.errorString(status));
    }

    void command(std::array<const char*, 4> words) {
        check(mpv.commandAsync(handle.get(), 0, words.data()));
    }

    void apply(const VideoWishes& wishes) {
        if (wishes.looping != applied.looping)
            command({"set", "loop-file", wishes.looping ? "inf" : "no"});
        if (wishes.volume != applied.volume) {
            // libmpv's scale is the cube root of the amplitude.
            const QByteArray percent = QByteArray::number(100 * std::cbrt(wishes.volume));
            command({"set", "volume", percent.constData()});
        }
        if (wishes.playing != applied.playing)
            command({"set", "pause", wishes.playing ? "no" : "yes"});
        if (wishes.rewinds != applied.rewinds && opened)
            command({"seek", "0", "absolute"});
        if (wishes.handOverAhead && wishes.handOverAhead != applied.handOverAhead) {
            const QByteArray seconds =
                QByteArray::number(std::chrono::duration<double>(*wishes.handOverAhead).count());
            command({"set", "video-timing-offset", seconds.constData()});
        }
        applied = wishes;
    }

    void hear(const mpv_event& event) {
        if (event.event_id == MPV_EVENT_FILE_LOADED) {
            opened = true;
            owner.publish([](VideoNews& news) { news.opened = true; });
        } else if (event.event_id == MPV_EVENT_PLAYBACK_RESTART) {
            // By now a file with pictures has handed over the first.
            if (!hasPicture && !nextFrame(nullptr)) {
                QImage black(1, 1, QImage::Format_RGB32);
                black.fill(Qt::black);
                owner.publish([&](VideoNews& news) { news.frame = black; });
            }
        } else if (event.reply_userdata == endReached) {
            if (isFlagSet(event))
                owner.publish([&](VideoNews& news) { news.endedAfterRewinds = applied.rewinds; });
        } else if (event.event_id == MPV_EVENT_END_FILE) {
            // A file that can be played stays open at its end. libmpv may have dropped its frames
            // by now, and would draw black over the view's last picture.
            leaveTheView();
            check(static_cast<const mpv_event_end_file*>(event.data)->error);
            throw std::runtime_error("there is nothing to play");
        }
    }

    /// The time at which the frame waiting to be drawn is due, on libmpv's frame clock; 0 for
    /// as soon as possible. Also counts the conversions so far.
    std::optional<std::int64_t> nextFrame(std::uint64_t* conversions) const {
        const std::lock_guard lock(owner.rendering);
        if (conversions)
            *conversions = owner.conversions;
        if (!(mpv.renderContextUpdate(renderer.get()) & MPV_RENDER_UPDATE_FRAME))
            return {};
        mpv_render_frame_info next{};
        mpv.renderContextGetInfo(renderer.get(), {MPV_RENDER_PARAM_NEXT_FRAME_INFO, &next});
        if (!(next.flags & MPV_RENDER_FRAME_INFO_PRESENT))
            return {};
        return next.target_time;
    }

    void awaitTarget(std::int64_t target) const {
        if (target <= 0)
            return;
        const auto ahead = mpv.frameTime(target) - mpv.now(handle.get());
        if (ahead.count() > 0 && ahead <= longestWait)
            owner.pause(ahead);
    }

    /// A frame is drawn into again once the view has let go of it.
    QImage& spareFrame() {
        std::erase_if(frames, [&](const QImage& frame) { return frame.size() != applied.size; });
        const auto spare = std::ranges::find_if(frames, &QImage::isDetached);
        return spare != frames.end() ? *spare : frames.emplace_back(alignedFrame(applied.size));
    }

    /// Sends the frame when it is due, at `target`.
    void show(std::int64_t target) {
        QImage& frame = spareFrame();
        {
            const std::lock_guard lock(owner.rendering);
            convert(frame.bits(), frame.size(), frame.bytesPerLine(), frame.format(),
                    Alpha::Opaque);
        }
        awaitTarget(target);
        owner.publish([&](VideoNews& news) {
            news.frame = frame;
            news.frameDue = false;
        });
    }

    /// The caller holds the lock on rendering. The wait for the frame's time is left to the caller,
    /// so that the lock is never held through it.
    void convert(uchar* pixels, QSize size, qsizetype stride, QImage::Format format, Alpha alpha) {
        const Layout* layout = layoutOf(format);
        if (!layout)
            throw std::logic_error("video frames cannot be converted into this pixel format");
        // Qt reads the fourth byte as alpha wherever it blends, and a compositor wherever the
        // format has alpha. Asked for it, libmpv writes it opaque as it packs the pixels, which
        // is cheaper than a pass of its own but still costs some percent of the conversion, so it
        // is left out where nothing reads it.
        if (alpha == Alpha::Undefined && !hasAlpha(format)) {
            render(pixels, size, stride, layout->plain);
        } else if (!fillsAlpha(pixels, size, stride, *layout)) {
            render(pixels, size, stride, layout->plain);
            makeAlphaOpaque(pixels, size, stride, layout->alphaByte);
        }
        hasPicture = true;
        ++owner.conversions;
    }

    /// Converts with the format that fills the fourth byte, unless the library has been found
    /// not to fill it. Its first use is checked, over pixels made transparent beforehand.
    bool fillsAlpha(uchar* pixels, QSize size, qsizetype stride, const Layout& layout) {
        std::atomic<Mpv::Verdict>& verdict = Mpv::verdict(layout.filled);
        if (verdict == Mpv::Verdict::Unsound)
            return false;
        if (verdict == Mpv::Verdict::Sound) {
            render(pixels, size, stride, layout.filled);
            return true;
        }
        std::memset(pixels, 0, std::size_t(stride) * size.height());
        bool filled = false;
        try {
            render(pixels, size, stride, layout.filled);
            filled = isAlphaOpaque(pixels, size, stride, layout.alphaByte);
        } catch (const std::runtime_error&) {
            // Refused: a later release may accept only the formats that it documents.
        }
        verdict = filled ? Mpv::Verdict::Sound : Mpv::Verdict::Unsound;
        return filled;
    }

    void render(uchar* pixels, QSize size, qsizetype stride, const char* format) {
        int dimensions[] = {size.width(), size.height()};
        auto bytesPerLine = std::size_t(stride);
        int no = 0;
        mpv_render_param parameters[] = {{MPV_RENDER_PARAM_SW_SIZE, dimensions},
                                         {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>(format)},
                                         {MPV_RENDER_PARAM_SW_STRIDE, &bytesPerLine},
                                         {MPV_RENDER_PARAM_SW_POINTER, pixels},
                                         {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &no},
                                         {}};
        check(mpv.renderContextRender(renderer.get(), parameters));
    }

    VideoDecoder& owner;
    const Mpv& mpv = Mpv::library();
    std::unique_ptr<mpv_handle, decltype(Mpv::terminateDestroy)> handle{nullptr,
                                                                        mpv.terminateDestroy};
    std::unique_ptr<mpv_render_context, decltype(Mpv::renderContextFree)> renderer{
        nullptr, mpv.renderContextFree};
    VideoWishes applied;
    bool opened = false;
    /// The view reads it too.
    std::atomic<bool> hasPicture = false;
    /// The count of conversions when the frame waiting now was announced.
    std::optional<std::uint64_t> announcedAfter;
    std::vector<QImage> frames;
};

VideoDecoder::VideoDecoder(QString source, VideoWishes wishes, std::function<void()> announce)
    : source(std::move(source)), announce(std::move(announce)), wished(wishes) {}

void VideoDecoder::loadLibrary() {
    try {
        Mpv::library();
    } catch (const std::exception&) {
        return;
    }
}

void VideoDecoder::run() {
    std::optional<Playback> playback;
    try {
        while (const auto wishes = awaitWork()) {
            if (!playback)
                playback.emplace(*this);
            playback->step(*wishes);
        }
        if (playback)
            playback->stop();
    } catch (const std::exception& failure) {
        // The view keeps the picture that it has.
        if (playback)
            playback->leaveTheView();
        publish([&](VideoNews& news) { news.error = QString::fromUtf8(failure.what()); });
    }
    playback.reset();
    trimHeap();
}

void VideoDecoder::steer(const VideoWishes& wishes) {
    {
        const std::lock_guard lock(mutex);
        wished = wishes;
    }
    wake();
}

VideoNews VideoDecoder::takeNews() {
    const std::lock_guard lock(mutex);
    return std::exchange(news, std::nullopt).value_or(VideoNews());
}

void VideoDecoder::finish() {
    {
        const std::lock_guard lock(mutex);
        finished = true;
    }
    wake();
}

bool VideoDecoder::drawsInto(QImage::Format format, int width) {
    const Layout* layout = layoutOf(format);
    return layout && width % blockPixels == 0 &&
           (!hasAlpha(format) || Mpv::verdict(layout->filled) != Mpv::Verdict::Unsound);
}

void VideoDecoder::makeOpaque(QImage& picture) {
    if (const Layout* layout = layoutOf(picture.format()))
        makeAlphaOpaque(picture.bits(), picture.size(), picture.bytesPerLine(), layout->alphaByte);
}

bool VideoDecoder::draw(uchar* pixels, QSize size, qsizetype stride, QImage::Format format,
                        Alpha alpha) {
    // Drawn in place, the view needs none of the frames that it has let go of.
    std::erase_if(drawnFrames, &QImage::isDetached);
    return drawKeepingFrames(pixels, size, stride, format, alpha);
}

bool VideoDecoder::drawKeepingFrames(uchar* pixels, QSize size, qsizetype stride,
                                     QImage::Format format, Alpha alpha) {
    const std::lock_guard lock(rendering);
    try {
        return live && live->drawFor(pixels, size, stride, format, alpha);
    } catch (const std::exception& failure) {
        // A render call that fails now fails again at the next frame, and the picture would stay
        // as it is, or black, with nobody told.
        live = nullptr;
        publish([&](VideoNews& news) { news.error = QString::fromUtf8(failure.what()); });
        return false;
    }
}

QImage VideoDecoder::drawn(QSize size) {
    // This runs on the event loop, which no exception may reach.
    try {
        // A frame is drawn into again once the view has let go of it. A fresh one of this size
        // would be a mapping of its own, zeroed and faulted in page by page at every call.
        std::erase_if(drawnFrames, [&](const QImage& frame) { return frame.size() != size; });
        const auto spare = std::ranges::find_if(drawnFrames, &QImage::isDetached);
        QImage& image =
            spare != drawnFrames.end() ? *spare : drawnFrames.emplace_back(alignedFrame(size));
        return drawKeepingFrames(image.bits(), size, image.bytesPerLine(), image.format(),
                                 Alpha::Opaque)
                   ? image
                   : QImage();
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::optional<VideoWishes> VideoDecoder::awaitWork() {
    std::unique_lock lock(mutex);
    woken.wait(lock, [&] { return workWaiting; });
    workWaiting = false;
    return finished ? std::nullopt : std::optional(wished);
}

void VideoDecoder::pause(std::chrono::nanoseconds duration) {
    std::unique_lock lock(mutex);
    woken.wait_for(lock, duration, [&] { return finished; });
}

void VideoDecoder::wake() {
    const std::lock_guard lock(mutex);
    workWaiting = true;
    woken.notify_one();
}

void VideoDecoder::publish(const std::function<void(VideoNews&)>& add) {
    std::unique_lock lock(mutex);
    const bool announced = news.has_value();
    add(announced ? *news : news.emplace());
    lock.unlock();
    if (!announced)
        announce();
}

} // namespace signage
