#pragma once

#include "support/VirtualScreen.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace signage {

/// Counts the distinct pictures that an area of a virtual screen shows, whoever draws them, from a
/// checksum of its pixels read straight from the server's frame buffer about every millisecond, on
/// a thread of its own. A repaint of the same picture is not counted. Nor is a picture caught
/// half-drawn, since a checksum counts only once two readings in a row agree on it; but a server
/// held up while drawing may be caught twice so, and the fewer rows the area has, the less often.
class ScreenPictures {
public:
    using Clock = std::chrono::steady_clock;

    /// `screen` must outlive it. Only a virtual X screen has a frame buffer to read: another kind
    /// raises `std::runtime_error`.
    ScreenPictures(const TestScreen& screen, QRect area);
    ~ScreenPictures();
    ScreenPictures(const ScreenPictures&) = delete;
    ScreenPictures& operator=(const ScreenPictures&) = delete;

    /// Pictures so far, the first one on the screen not counted.
    int count() const { return pictures.load(); }

    /// When each picture counted from `start` to `end` was first read whole, in order.
    std::vector<Clock::time_point> between(Clock::time_point start, Clock::time_point end) const;

private:
    void watch();
    size_t checksum() const;

    const QImage& frame;
    const QRect area;
    std::atomic<int> pictures{0};
    std::atomic<bool> stopping{false};
    mutable std::mutex guard;
    std::vector<Clock::time_point> seen;
    std::thread watcher;
};

} // namespace signage
