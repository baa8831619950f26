/*
 * Polls a condition between rounds of Qt's event loop; the condition is tried before the deadline,
 * so even no patience at all allows one try.
 */
#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace signage {

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    const QDeadlineTimer deadline(patience);
    while (true) {
        QCoreApplication::processEvents();
        // `processEvents` leaves out objects waiting for `deleteLater`.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (done())
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::usleep(200);
    }
}

} // namespace signage
