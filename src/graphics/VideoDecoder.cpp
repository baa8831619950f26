// Plays one clip through libmpv on a thread of its own and converts its frames for the view.
#include "graphics/VideoDecoder.h"

#include "graphics/FrameConversion.h"
#include "graphics/FramePool.h"
#include "graphics/MediaPath.h"
#include "graphics/Mpv.h"
#include "platform/Heap.h"

#include <QFile>

#include <array>
#include <atomic>
#include <cmath>
#include <memory>
#include <new>

namespace signage {
namespace {

constexpr std::pair<const char*, const char*> options[] = {
    {"vo", "libmpv"},
    {"profile", "sw-fast"},
    // libswscale converts a frame into packed pixels in one pass. zimg, with the repacking around
    // it, takes about twice the CPU, and at 2160p on four cores that costs frames. A clip whose
    // colours only zimg maps is switched over to it.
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
        if (target)
            learnClip();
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
            frames.trim();
            owner.publish([](VideoNews& news) {
                news.frame = {};
                news.frameDue = true;
            });
        }
    }

    /// The caller holds the lock on rendering.
    bool drawFor(uchar* pixels, QSize size, qsizetype stride, QImage::Format format,
                 FourthByte fourth) {
        if (!hasPicture)
            return false;
        convert(pixels, size, stride, format, fourth);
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
        if (event.event_id == MPV_EVENT_VIDEO_RECONFIG) {
            // Read again when the next frame is at hand. Read here, at once, the synchronous reads
            // were seen to hold a clip's first picture back for longer than a test waits.
            clipKnown = false;
        } else if (event.event_id == MPV_EVENT_FILE_LOADED) {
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

    /// Sends the frame when it is due, at `target`.
    void show(std::int64_t target) {
        QImage& frame = frames.spare(applied.size);
        {
            const std::lock_guard lock(owner.rendering);
            convert(frame.bits(), frame.size(), frame.bytesPerLine(), frame.format(),
                    FourthByte::Opaque);
        }
        awaitTarget(target);
        owner.publish([&](VideoNews& news) {
            news.frame = frame;
            news.frameDue = false;
        });
    }

    /// The caller holds the lock on rendering. The wait for the frame's time is left to the caller,
    /// so that the lock is never held through it.
    void convert(uchar* pixels, QSize size, qsizetype stride, QImage::Format format,
                 FourthByte fourth) {
        conversion.convert([this](uchar* into, QSize intoSize, qsizetype intoStride,
                                  const char* name) { render(into, intoSize, intoStride, name); },
                           pixels, size, stride, format, fourth);
        hasPicture = true;
        ++owner.conversions;
    }

    /// Chooses how the clip is converted from what libmpv reports of it, once its output is set
    /// up for it and before its first frame is drawn.
    void learnClip() {
        if (clipKnown)
            return;
        const auto read = [&](const char* name) {
            std::unique_ptr<char, decltype(Mpv::free)> text(
                mpv.getPropertyString(handle.get(), name), mpv.free);
            return text ? std::string(text.get()) : std::string();
        };
        FrameConversion learnt(
            ClipPictures{read("video-out-params/pixelformat"), read("video-out-params/primaries"),
                         read("video-out-params/gamma"), !read("video-out-params/alpha").empty()});
        // Set at once, so that the next conversion takes it.
        if (learnt.takesZimg() != conversion.takesZimg())
            check(mpv.setPropertyString(handle.get(), "sws-allow-zimg",
                                        learnt.takesZimg() ? "yes" : "no"));
        const std::lock_guard lock(owner.rendering);
        conversion = std::move(learnt);
        clipKnown = true;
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
    /// The view's thread reads it under the lock on rendering.
    FrameConversion conversion;
    /// What libmpv reports of the clip has been read since its output was last set up.
    bool clipKnown = false;
    bool opened = false;
    /// The view reads it too.
    std::atomic<bool> hasPicture = false;
    /// The count of conversions when the frame waiting now was announced.
    std::optional<std::uint64_t> announcedAfter;
    FramePool frames;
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

bool VideoDecoder::draw(uchar* pixels, QSize size, qsizetype stride, QImage::Format format,
                        FourthByte fourth) {
    // Drawn in place, the view needs none of the frames that it has let go of.
    drawnFrames.trim();
    return drawKeepingFrames(pixels, size, stride, format, fourth);
}

bool VideoDecoder::drawKeepingFrames(uchar* pixels, QSize size, qsizetype stride,
                                     QImage::Format format, FourthByte fourth) {
    const std::lock_guard lock(rendering);
    try {
        return live && live->drawFor(pixels, size, stride, format, fourth);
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
        QImage& image = drawnFrames.spare(size);
        return drawKeepingFrames(image.bits(), size, image.bytesPerLine(), image.format(),
                                 FourthByte::Opaque)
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
