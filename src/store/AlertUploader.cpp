/*
 * Queues alerts and sends the oldest at each timer step, to the error or the notification service.
 * A failed request puts its alert back through add(), so the queue's limit applies to it too.
 */
#include "store/AlertUploader.h"

#include "core/DateTimeFormatter.h"
#include "core/Properties.h"

namespace signage {

AlertUploader::AlertUploader(const Platform& platform, const Properties& properties)
    : properties(properties), errorService(platform.http, SendRule::Parallel, 30s),
      notificationService(platform.http, SendRule::Parallel, 30s),
      errorTimer(platform.clock, 75s, [this] { uploadNext(); }) {
    errorTimer.start();
}

// A full queue of 10,000 alerts takes about 28 hours to drain at one every ten seconds.
void AlertUploader::add(PlayerAlert alert) {
    if (notifications.size() < maxQueuedEvents)
        notifications.push_back(std::move(alert));
}

void AlertUploader::uploadNext() {
    // Comes before the early return, so the ten-second rhythm goes on while the queue is empty or
    // the player offline.
    errorTimer.restart(10s);
    if (notifications.empty() || !properties.playerOnline)
        return;

    // Taken out before sending, so the next step cannot send it again; the failure callback holds
    // its own copy.
    const PlayerAlert alert = std::move(notifications.front());
    notifications.pop_front();
    const bool critical = alert.alertType == PlayerAlert::Type::Critical;
    FormRequest& service = critical ? errorService : notificationService;
    service.send(properties.serviceLocationFor(critical ? Endpoint::ERROR_SERVICE
                                                        : Endpoint::NOTIFICATION_SERVICE),
                 {{"logID", QString::number(alert.logID)},
                  {"message", alert.message},
                  {"timeStamp", DateTimeFormatter::getLongDateText(alert.timeStamp)},
                  {"displayID", numberText(properties.displayID)},
                  {"alertType", critical ? "critical" : "notification"}},
                 {}, [this, alert](const HttpFault&) { add(alert); });
}

} // namespace signage
