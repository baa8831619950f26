/*
 * Keeps changes in a list sorted by start and plays them as time is advanced. Building and merging
 * shift starts and extend the end; advancing runs what has been reached and erases what is
 * finished, so the front of the list tells when there is next something to do.
 */
#include "graphics/tween/Timeline.h"

#include <algorithm>
#include <utility>

namespace signage {

namespace {

// Starts and ends are sums of fractions, so they miss the round times they stand for by a hair.
constexpr Seconds tolerance{1e-9};

bool reached(Seconds moment, Seconds time) {
    return moment <= time + tolerance;
}

} // namespace

Timeline::Timeline(std::initializer_list<Change> changes) {
    for (Change change : changes) {
        // Negated so that a length that is not a number fails the comparison and becomes 0 too.
        if (!(change.length.count() > 0))
            change.length = Seconds(0);
        const Seconds start = std::exchange(end, end + change.length);
        if (change.begin || change.update)
            entries.push_back({start, std::move(change)});
    }
}

void Timeline::append(Timeline child) {
    insert(end, std::move(child));
}

void Timeline::insert(Seconds start, Timeline child) {
    for (Entry& entry : child.entries)
        entry.start += start;
    // Both lists are sorted already, and on equal starts the entries held here stay ahead of the
    // child's.
    entries.merge(child.entries, [](const Entry& a, const Entry& b) { return a.start < b.start; });
    end = std::max(end, start + child.end);
}

void Timeline::advanceTo(Seconds time) {
    position = std::max(position, time);
    for (auto entry = entries.begin(); entry != entries.end() && reached(entry->start, position);) {
        // Taken out before it is called, since the entry may stay for many more frames.
        if (const auto begin = std::exchange(entry->change.begin, nullptr))
            begin();
        // Clearing has emptied the list, so `entry` no longer points to anything.
        if (cleared)
            return;

        const Change& change = entry->change;
        const bool finished = reached(entry->start + change.length, position);
        // A length of 0 is finished as soon as it is reached, so it never divides. The lower bound
        // catches a start reached early within the tolerance.
        if (change.update)
            change.update(finished ? 1 : std::max(0.0, (position - entry->start) / change.length));
        entry = finished || !change.update ? entries.erase(entry) : std::next(entry);
    }
}

std::optional<Seconds> Timeline::nextActivity() const {
    if (!entries.empty())
        return std::max(position, entries.front().start);
    // With no entries left, a wait at the end may still have to run out.
    if (reached(end, position))
        return std::nullopt;
    return end;
}

void Timeline::clear() {
    entries.clear();
    end = position = Seconds(0);
    cleared = true;
}

} // namespace signage
