/*
 * Running timers wait in a multimap ordered by deadline, and each holds the iterator of its own
 * entry, so that stopping erases exactly that one. A derived clock reads the front deadline and
 * fires it.
 */
#include "platform/Clock.h"

namespace signage {

std::optional<Millis> Clock::nextDeadline() const {
    if (queue.empty())
        return std::nullopt;
    return queue.begin()->first;
}

void Clock::fireNext() {
    // The queue must not be empty. Both values are copied out, as stop() erases the entry.
    const auto [deadline, timer] = *queue.begin();
    timer->stop();
    if (timer->mode == Timer::Mode::Repeating) {
        // Keeps the beat, but a blocked loop does not owe the ticks it missed.
        const Millis period = std::max(timer->period, 1ms);
        const Millis current = elapsed();
        // With deadline 100 and period 50, firing at 120 arms 150, but firing at 170 arms 220.
        timer->arm(deadline + period > current ? deadline + period : current + period);
    }
    // The shared copy keeps the function alive if the tick destroys its timer.
    const auto tick = timer->tick;
    diagnostics.attempt("A timer failed", *tick);
}

Timer::Timer(Clock& clock, Millis delay, std::function<void()> tick, Mode mode)
    : clock(clock), period(delay), mode(mode),
      tick(std::make_shared<std::function<void()>>(std::move(tick))) {}

Timer::~Timer() {
    stop();
}

void Timer::start() {
    if (!running())
        restart();
}

void Timer::stop() {
    if (entry)
        clock.queue.erase(*entry);
    entry.reset();
}

void Timer::restart() {
    stop();
    arm(clock.elapsed() + std::max(period, 0ms));
}

void Timer::restart(Millis newDelay) {
    period = newDelay;
    restart();
}

void Timer::arm(Millis deadline) {
    entry = clock.queue.emplace(deadline, this);
    if (*entry == clock.queue.begin())
        clock.deadlineMovedUp();
}

} // namespace signage
