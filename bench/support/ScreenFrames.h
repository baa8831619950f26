#pragma once

#include <QString>

#include <atomic>
#include <thread>

namespace signage {

/// Counts the pictures that reach an X screen, whoever draws them: one each time every part of the
/// screen has been drawn anew. It learns of the drawing from the server's damage reports, on a
/// thread of its own, so it needs no help from the program that draws.
class ScreenFrames {
public:
    /// `display` as for DISPLAY. Raises `std::runtime_error` when the server cannot be reached or
    /// lacks the damage extension.
    explicit ScreenFrames(const QString& display);
    ~ScreenFrames();
    ScreenFrames(const ScreenFrames&) = delete;
    ScreenFrames& operator=(const ScreenFrames&) = delete;

    /// Whole pictures so far.
    int count() const { return frames.load(); }

private:
    struct Connection;

    void watch(Connection& connection);

    std::atomic<int> frames{0};
    std::atomic<bool> stopping{false};
    std::unique_ptr<Connection> connection;
    std::thread watcher;
};

} // namespace signage
