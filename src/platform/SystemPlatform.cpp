#include "platform/SystemPlatform.h"

#include "platform/Ending.h"
#include "platform/HttpClient.h"
#include "platform/NetworkTransport.h"
#include "platform/Random.h"

#include <QTimer>

#include <algorithm>

namespace signage {

namespace {

Millis monotonicTime() {
    return std::chrono::floor<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

class SystemClock final : public Clock {
public:
    explicit SystemClock(Diagnostics& diagnostics) : Clock(diagnostics) {
        alarm.setSingleShot(true);
        alarm.setTimerType(Qt::PreciseTimer);
        QObject::connect(&alarm, &QTimer::timeout, [this] { fireDue(); });
    }

    Instant now() const override {
        return std::chrono::floor<Millis>(std::chrono::system_clock::now());
    }

    Millis elapsed() const override { return monotonicTime(); }

private:
    void deadlineMovedUp() override {
        if (!firing)
            setAlarm();
    }

    void setAlarm() {
        if (const auto deadline = nextDeadline())
            alarm.start(std::clamp<Millis>(*deadline - elapsed(), 0ms, 1h));
    }

    // Only what was due on entry runs, so that sockets and painting get their turn.
    void fireDue() {
        firing = true;
        const Millis due = elapsed();
        while (nextDeadline().value_or(Millis::max()) <= due)
            fireNext();
        firing = false;
        setAlarm();
    }

    QTimer alarm;
    bool firing = false;
};

class SystemProcess final : public Process {
public:
    void exit(int status) override { endAtOnce(status); }
};

} // namespace

struct SystemPlatform::Parts {
    Diagnostics diagnostics{monotonicTime};
    SystemClock clock{diagnostics};
    Random random{std::random_device{}()};
    SystemProcess process;
    NetworkTransport transport;
    HttpClient http{transport, clock, diagnostics};
    Platform platform{clock, random, process, http, diagnostics};
};

SystemPlatform::SystemPlatform() : parts(std::make_unique<Parts>()) {}

SystemPlatform::~SystemPlatform() = default;

Platform& SystemPlatform::platform() {
    return parts->platform;
}

} // namespace signage
