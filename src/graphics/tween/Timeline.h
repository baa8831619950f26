#pragma once

#include "platform/Signal.h"

#include <chrono>
#include <functional>
#include <list>
#include <optional>

namespace signage {

using Seconds = std::chrono::duration<double>;

/// Timed changes and calls, played forward. A `FrameDriver` moves it along in real time; whatever
/// has finished is dropped. However far it jumps, every change it passes is begun and brought to
/// its end, in order.
class Timeline {
public:
    /// With neither call-back it is a wait.
    struct Change {
        /// A length that is negative or not a number counts as 0.
        Seconds length{0};
        /// Runs once, when the change is reached.
        std::function<void()> begin;
        /// Takes the progress from 0 to 1; the last value is always exactly 1.
        std::function<void(double progress)> update;
    };

    Timeline() = default;

    /// The changes one after another.
    Timeline(std::initializer_list<Change> changes);

    /// Takes over the changes of `child`, to run after everything held so far.
    void append(Timeline child);

    /// Takes over the changes of `child`, to run from `start` on, beside what is already there.
    void insert(Seconds start, Timeline child);

    Seconds duration() const { return end; }

    /// Moves forward to `time`. A call that it makes may clear the timeline.
    void advanceTo(Seconds time);

    /// The time at which there is next something to do: the present one while something moves,
    /// none once the end has been reached.
    std::optional<Seconds> nextActivity() const;

    /// Stops the timeline for good, moves it back to its start and empties it. It never completes.
    void clear();
    bool wasCleared() const { return cleared; }

    /// Announced by the frame driver. A listener may destroy the timeline.
    Signal<> completed;

private:
    struct Entry {
        Seconds start;
        Change change;
    };

    /// In order of their starts.
    std::list<Entry> entries;
    Seconds end{0};
    Seconds position{0};
    bool cleared = false;
};

} // namespace signage
