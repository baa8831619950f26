#pragma once

#include "platform/Diagnostics.h"
#include "platform/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace signage {

class Timer;

/// The wall clock, the monotonic clock and the timers that run on the latter.
/// It must outlive its timers.
class Clock {
public:
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;
    virtual ~Clock() = default;

    /// The wall clock, which may jump either way.
    virtual Instant now() const = 0;

    /// The monotonic clock.
    virtual Millis elapsed() const = 0;

protected:
    explicit Clock(Diagnostics& diagnostics) : diagnostics(diagnostics) {}

    std::optional<Millis> nextDeadline() const;

    /// Runs the earliest timer. Timers with equal deadlines run in the order they were started.
    void fireNext();

    /// Called when a timer has been started that is due before all others.
    virtual void deadlineMovedUp() {}

private:
    friend class Timer;
    using Queue = std::multimap<Millis, Timer*>;

    Diagnostics& diagnostics;
    Queue queue;
};

/// A timer on the monotonic clock. It is built stopped and stops when destroyed. Its call-back may
/// stop, restart or destroy it; an exception from the call-back is reported and the timer runs on.
class Timer {
public:
    enum class Mode { Repeating, Once };

    Timer(Clock& clock, Millis delay, std::function<void()> tick, Mode mode = Mode::Repeating);
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer();

    /// Does nothing while the timer is running.
    void start();
    void stop();

    /// Counts the full delay from now, running or not.
    void restart();
    void restart(Millis newDelay);

    bool running() const { return entry.has_value(); }
    Millis delay() const { return period; }

private:
    friend class Clock;
    void arm(Millis deadline);

    Clock& clock;
    Millis period;
    Mode mode;
    std::shared_ptr<std::function<void()>> tick;
    std::optional<Clock::Queue::iterator> entry;
};

} // namespace signage
