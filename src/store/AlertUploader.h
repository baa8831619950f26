#pragma once

#include "platform/FormRequest.h"
#include "platform/Platform.h"

#include <deque>

namespace signage {

class Properties;

/// An event under its code.
struct ProcessLog { // NOLINT(clang-analyzer-core.uninitialized.Assign): misreads an aggregate base
    int logID = -1;
    QString message;
    Instant timeStamp;
};

/// An event on its way to the server.
struct PlayerAlert : ProcessLog {
    enum class Type { Notification, Critical };
    Type alertType = Type::Notification;
};

/// An alert that the server files among the errors.
struct PlayerCriticalError : PlayerAlert {
    explicit PlayerCriticalError(ProcessLog event)
        : PlayerAlert{std::move(event), Type::Critical} {}
};

/// What each of the event log's queues holds at most. A missing file raises twenty alerts a second,
/// and only one leaves in ten seconds.
inline constexpr std::size_t maxQueuedEvents = 10'000;

/// Sends one alert every ten seconds while the player is online, oldest first, from 75 seconds
/// after its construction. An alert that fails goes to the back of the queue.
class AlertUploader {
public:
    AlertUploader(const Platform& platform, const Properties& properties);

    /// Dropped while the queue is full.
    void add(PlayerAlert alert);

    const std::deque<PlayerAlert>& waiting() const { return notifications; }

private:
    void uploadNext();

    const Properties& properties;
    std::deque<PlayerAlert> notifications;
    FormRequest errorService;
    FormRequest notificationService;
    Timer errorTimer;
};

} // namespace signage
