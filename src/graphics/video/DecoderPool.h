#pragma once

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace signage {

class Diagnostics;

/// The threads on which images and videos are decoded, and the way back to the event loop.
class DecoderPool {
public:
    /// One view's interest in one source. Once the ticket is dropped, nothing more is started or
    /// reported for it.
    struct Claim {
        /// True until the view has its first picture or knows that it will get none.
        bool pending = true;
    };
    using Ticket = std::shared_ptr<Claim>;
    using Work = std::function<void()>;

    explicit DecoderPool(Diagnostics& diagnostics);

    /// Waits for the threads.
    ~DecoderPool();

    /// Calls `start` at the next turn of the event loop, by when the view has its final size, and a
    /// source that was replaced straight away has cost nothing.
    [[nodiscard]] Ticket begin(Work start);

    /// Runs `work` on one of a few shared threads, unless the ticket has been dropped by its turn.
    void decode(const Ticket& ticket, Work work);

    /// Runs `work` on a thread of its own.
    void stream(Work work);

    /// From any thread: calls `report` on the event loop while the ticket is held.
    void post(std::weak_ptr<Claim> ticket, Work report);

    /// True when no view is waiting for its first picture.
    bool idle() const;

private:
    struct Message {
        std::weak_ptr<Claim> ticket;
        Work work;
    };

    void deliver();

    Diagnostics& diagnostics;
    std::vector<std::weak_ptr<Claim>> claims;
    std::mutex mutex;
    std::vector<Message> inbox;
    bool deliveryPosted = false;
    QObject receiver;
    QThreadPool stillThreads;
    QThreadPool streamThreads;
};

} // namespace signage
