#include "graphics/VideoView.h"

#include "graphics/VideoDecoder.h"
#include "platform/Diagnostics.h"

#include <algorithm>
#include <clocale>

namespace signage {

VideoView::VideoView(const GraphicsContext& context, Visual* parent)
    : Visual(parent), context(context) {}

VideoView::~VideoView() {
    close();
}

void VideoView::loadBackEnd() {
    context.decoders.stream(&VideoDecoder::loadLibrary);
}

void VideoView::setSource(const QString& source) {
    close();
    location = source;
    wantsToPlay = false;
    if (!frame.isNull()) {
        frame = {};
        update();
    }
    if (source.isEmpty())
        return;
    state = State::Opening;
    awaited = true;
    wantsToPlay = autoPlaying;
    session = context.decoders.begin([this] { open(); });
}

void VideoView::setAutoPlay(bool autoPlay) {
    autoPlaying = autoPlay;
    if (autoPlay && state == State::Opening)
        play();
}

void VideoView::setLooping(bool looping) {
    loops = looping;
    steer();
}

void VideoView::setVolume(double volume) {
    loudness = volume > 0 ? std::min(volume, 1.0) : 0;
    steer();
}

void VideoView::play() {
    if (state == State::Completed)
        stop();
    wantsToPlay = true;
    steer();
}

void VideoView::pause() {
    wantsToPlay = false;
    steer();
}

void VideoView::stop() {
    if (state == State::Completed)
        state = State::Open;
    ++rewinds;
    pause();
}

Visual::Content VideoView::content() const {
    return frame.isNull() ? Content::None : Content::Opaque;
}

Picture VideoView::picture(const QRectF&) {
    return {frame, contentRect()};
}

void VideoView::resized() {
    steer();
}

VideoWishes VideoView::wishes() const {
    return {wantsToPlay, loops, loudness, rewinds, pixelSize()};
}

void VideoView::open() {
    // libmpv refuses to start otherwise, and Qt has set the locale from the environment.
    if (qstrcmp(std::setlocale(LC_NUMERIC, nullptr), "C") != 0)
        std::setlocale(LC_NUMERIC, "C");

    decoder = std::make_shared<VideoDecoder>(
        location, wishes(), [this, &pool = context.decoders, ticket = std::weak_ptr(session)] {
            pool.post(ticket, [this] { hear(decoder->takeNews()); });
        });
    context.decoders.stream([decoder = decoder] { decoder->run(); });
}

void VideoView::close() {
    if (decoder)
        decoder->finish();
    decoder.reset();
    session.reset();
    state = State::Idle;
    awaited = false;
}

void VideoView::steer() {
    if (decoder)
        decoder->steer(wishes());
}

void VideoView::hear(VideoNews news) {
    // A listener may change the source or destroy the view, and either ends the session.
    const std::weak_ptr ticket = session;

    if (state == State::Opening && (news.opened || !news.frame.isNull())) {
        state = State::Open;
        ready();
    }
    if (!ticket.expired() && !news.frame.isNull()) {
        frame = std::move(news.frame);
        update();
        session->pending = false;
        if (std::exchange(awaited, false))
            firstFrame();
    }
    if (!ticket.expired() && news.endedAfterRewinds == rewinds && state == State::Open) {
        state = State::Completed;
        pause();
        completed();
    }
    if (!ticket.expired() && news.error) {
        close();
        context.diagnostics.report("Cannot play the video " + location + ": " + *news.error);
        failed();
    }
}

} // namespace signage
