// Plays one clip through libmpv on a thread of its own and converts its frames for the view.
#include "graphics/video/VideoDecoder.h"

#include "graphics/MediaPath.h"
#include "graphics/video/FrameConversion.h"
#include "graphics/video/FramePool.h"
#include "graphics/video/Mpv.h"
#include "platform/Heap.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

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
    // Turns are made as `uprightTurns` says, or left to libmpv where it can make them.
    {"video-rotate", "no"},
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

/// libmpv's software output cannot turn a picture, yet tells libmpv's core that it can: a clip
/// stored turned by a quarter would reach it on its side and abort the program, and one turned by a
/// half would show upside down. Such a clip is turned by a filter instead, as the mpv program does
/// for an output that cannot, ahead of its decoder, so that its first picture is upright too. The
/// turn is libmpv's reading of the display matrix in the clip's container, clockwise; any other
/// angle libmpv turns itself. A turn that only the stream's pictures carry is not made: libmpv
/// learns of it from a frame, and would draw the frame that it holds already at the turned size,
/// which aborts it.
struct UprightTurn {
    int rotation;
    const char* filters;
};
constexpr UprightTurn uprightTurns[] = {
    {90, "lavfi-transpose=dir=clock"},
    // Flipping the rows only changes how they are addressed.
    {180, "lavfi-vflip,lavfi-hflip"},
    {270, "lavfi-transpose=dir=cclock"},
};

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
        check(mpv.hookAdd(handle.get(), 0, "on_preloaded", 0));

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
        hearAll();
        std::uint64_t conversions = 0;
        const std::optional<std::int64_t> target = nextFrame(&conversions);
        bool relearnt = false;
        if (target) {
            // libmpv tells of a change of format before it hands over a frame in the new one, but
            // the news may have come in since the events were last heard.
            hearAll();
            learnClip();
        } else if (hasPicture) {
            // The view may have drawn a frame in the new format before the change was heard. It is
            // converted again below, so that a wrong picture stands until the next step at most:
            // reading the clip before every draw would wait for libmpv's core on the event loop.
            relearnt = learnClip();
        }
        if (!target) {
            if ((resized || relearnt) && hasPicture && !wishes.inPlace)
                show(0);
            else if (relearnt && wishes.inPlace)
                announceFrame();
        } else if (!wishes.inPlace) {
            show(*target);
        } else if (announcedAfter != conversions) {
            // The view draws the frame as soon as it hears of it, so it is announced when due. A
            // view that is not painted never draws it, and libmpv then drops it as late.
            awaitTarget(*target);
            announcedAfter = conversions;
            // Frames of this size are not needed while the view draws in place.
            frames.trim();
            announceFrame();
        }
        // A paused video converts a frame only now and then, and the view holds the one on show.
        if (!applied.playing)
            frames.letGo();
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
            // The file is still loading, and its stop waits for that.
            if (event.event_id == MPV_EVENT_HOOK)
                resume(event);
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

    /// libmpv waits on a hook until it is told to go on.
    void resume(const mpv_event& hook) {
        check(mpv.hookContinue(handle.get(), static_cast<const mpv_event_hook*>(hook.data)->id));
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

    void hearAll() {
        for (;;) {
            const mpv_event& event = *mpv.waitEvent(handle.get(), 0);
            if (event.event_id == MPV_EVENT_NONE)
                break;
            hear(event);
        }
    }

    void hear(const mpv_event& event) {
        if (event.event_id == MPV_EVENT_HOOK) {
            // libmpv waits on the hook whatever happens here.
            try {
                turnUpright();
            } catch (...) {
                resume(event);
                throw;
            }
            resume(event);
        } else if (event.event_id == MPV_EVENT_VIDEO_RECONFIG) {
            // Read later, not here: the reads wait for libmpv's core, which at the start of a file
            // is still busy with it, and would hold the first picture back.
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

    /// Tells the view that a frame waits for it to draw.
    void announceFrame() {
        owner.publish([](VideoNews& news) {
            news.frame = {};
            news.frameDue = true;
        });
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
    /// up for it and before its first frame is drawn. Gives whether the choice has changed.
    bool learnClip() {
        if (clipKnown)
            return false;
        ReportedFormat format{read("video-out-params/pixelformat"),
                              read("video-out-params/primaries"), read("video-out-params/gamma"),
                              !read("video-out-params/alpha").empty()};
        // libmpv names no format while its output is not set up.
        if (format.pixelFormat.empty())
            return false;
        FrameConversion learnt(std::move(format));
        // Set at once, so that the next conversion takes it.
        if (learnt.takesZimg() != conversion.takesZimg())
            check(mpv.setPropertyString(handle.get(), "sws-allow-zimg",
                                        learnt.takesZimg() ? "yes" : "no"));
        clipKnown = true;
        {
            const std::lock_guard lock(owner.mutex);
            owner.conversion = learnt;
        }
        const bool changed = learnt != conversion;
        const std::lock_guard lock(owner.rendering);
        conversion = std::move(learnt);
        return changed;
    }

    /// Runs while libmpv waits, once the file is open and before its decoders are made.
    void turnUpright() {
        const int rotation = storedRotation();
        if (rotation == 0)
            return;
        const auto turn = std::ranges::find(uprightTurns, rotation, &UprightTurn::rotation);
        if (turn == std::end(uprightTurns))
            check(mpv.setPropertyString(handle.get(), "video-rotate", "0"));
        else
            check(mpv.setPropertyString(handle.get(), "vf", turn->filters));
    }

    /// The turn that the container gives the video track that libmpv is about to choose: the first
    /// marked as the default, or else the first, leaving cover art aside. 0 for none.
    int storedRotation() const {
        const int tracks = std::atoi(read("track-list/count").c_str());
        std::optional<std::string> chosen;
        for (int track = 0; track < tracks; ++track) {
            const std::string entry = "track-list/" + std::to_string(track) + "/";
            if (read(entry + "type") != "video" || read(entry + "albumart") == "yes")
                continue;
            if (read(entry + "default") == "yes") {
                chosen = entry;
                break;
            }
            if (!chosen)
                chosen = entry;
        }
        return chosen ? std::atoi(read(*chosen + "demux-rotation").c_str()) : 0;
    }

    /// Empty where the property is unavailable.
    std::string read(const std::string& name) const {
        std::unique_ptr<char, decltype(Mpv::free)> text(
            mpv.getPropertyString(handle.get(), name.c_str()), mpv.free);
        return text ? std::string(text.get()) : std::string();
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
    // Paused, the view draws a frame of its own only now and then, and holds the one on show.
    if (!wishes.playing)
        drawnFrames.letGo();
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
    return convert(pixels, size, stride, format, fourth);
}

bool VideoDecoder::drawsInto(QImage::Format format, int width) {
    const std::lock_guard lock(mutex);
    return conversion.drawsInto(format, width);
}

bool VideoDecoder::convert(uchar* pixels, QSize size, qsizetype stride, QImage::Format format,
                           FourthByte fourth) {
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
        return convert(image.bits(), size, image.bytesPerLine(), image.format(), FourthByte::Opaque)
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
