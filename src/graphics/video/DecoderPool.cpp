/*
 * Runs decoding on two thread pools and brings reports back to the event loop through an inbox
 * guarded by a mutex. `begin` hands out a ticket and posts the first step, and `deliver` runs
 * whatever has gathered. Everything here holds tickets weakly, so dropping one cancels what is
 * still queued for it.
 */
#include "graphics/video/DecoderPool.h"

#include "platform/Diagnostics.h"

#include <algorithm>

namespace signage {
namespace {

/// A large photograph takes much memory while it is decoded.
constexpr int stillsAtOnce = 2;
constexpr int streamsAtOnce = 64;

} // namespace

DecoderPool::DecoderPool(Diagnostics& diagnostics) : diagnostics(diagnostics) {
    stillThreads.setMaxThreadCount(stillsAtOnce);
    streamThreads.setMaxThreadCount(streamsAtOnce);
}

DecoderPool::~DecoderPool() {
    // Work that is still running may post, so it must end while the inbox and the receiver exist.
    stillThreads.waitForDone();
    streamThreads.waitForDone();
}

DecoderPool::Ticket DecoderPool::begin(Work start) {
    std::erase_if(claims, [](const auto& claim) { return claim.expired(); });
    auto ticket = std::make_shared<Claim>();
    claims.push_back(ticket);
    post(ticket, std::move(start));
    return ticket;
}

void DecoderPool::decode(const Ticket& ticket, Work work) {
    stillThreads.start([claim = std::weak_ptr(ticket), work = std::move(work)] {
        if (!claim.expired())
            work();
    });
}

void DecoderPool::stream(Work work) {
    streamThreads.start(std::move(work));
}

void DecoderPool::post(std::weak_ptr<Claim> ticket, Work report) {
    const std::lock_guard lock(mutex);
    std::erase_if(inbox, [](const Message& message) { return message.ticket.expired(); });
    inbox.push_back({std::move(ticket), std::move(report)});
    // Only the first message since the last delivery queues a call; later ones join its batch.
    if (!std::exchange(deliveryPosted, true))
        QMetaObject::invokeMethod(
            &receiver, [this] { deliver(); }, Qt::QueuedConnection);
}

bool DecoderPool::idle() const {
    return std::ranges::none_of(claims, [](const auto& weak) {
        const auto claim = weak.lock();
        return claim && claim->pending;
    });
}

void DecoderPool::deliver() {
    std::vector<Message> messages;
    {
        const std::lock_guard lock(mutex);
        // Reports run outside the lock, since one that posts again would otherwise block on the
        // mutex. The flag is reset together with the swap, so that such a post queues a new
        // delivery.
        messages.swap(inbox);
        deliveryPosted = false;
    }
    for (const Message& message : messages) {
        // Checked just before each report, as an earlier one may have dropped this ticket.
        if (!message.ticket.expired())
            diagnostics.attempt("Showing a picture failed", message.work);
    }
}

} // namespace signage
