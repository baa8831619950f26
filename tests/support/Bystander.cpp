/*
 * Samples the player's state while its simulated time passes, and makes of it a list of plays and
 * the longest gap without excuse. Each look compares the player's stamps with those of the look
 * before, and a change begins a new play. The collected plays can then be held against the
 * server's ledger.
 */
#include "support/Bystander.h"

#include "screen/DisplayObjects.h"

namespace signage {

void Bystander::watch(Millis duration) {
    std::ignore = watchUntil([] { return false; }, duration);
}

bool Bystander::watchUntil(const std::function<bool()>& done, Millis limit) {
    return display.runUntil(
        [&] {
            look();
            return done();
        },
        limit);
}

void Bystander::look() {
    const Properties& state = display.properties();
    const Millis elapsed = display.clock.elapsed();
    // A restart clears the stamps, so that the play which the old process broke off is not marked
    // as finished.
    if (std::exchange(processStart, state.startupTime) != state.startupTime)
        stamps = {};

    const std::pair current(state.lastPixelChange, state.lastIPAWSPlayedTime);
    if (current != stamps) {
        // Stamps are stored only together with a new play, so there is one at the back to mark.
        if (stamps.first || stamps.second)
            plays.back().finished = true;
        stamps = current;
        plays.push_back({state.currentMediaIDPlaying, display.clock.now()});
        // A clock that is set back a little can make an item last twice its length.
        playOverdue = elapsed + toMillis(state.currentMediaPlayLength * 2000);
    }

    // The start of the gap moves along while something shows or nothing could, so a gap counts
    // from the last such look.
    if (showing() || !playable())
        gapStart = elapsed;
    else if (elapsed - gapStart > longestGap.length)
        longestGap = {elapsed - gapStart, display.clock.now()};
}

bool Bystander::showing() {
    const bool item =
        !display.properties().noAdvertisementsToPlay() && display.clock.elapsed() <= playOverdue;
    return item || display.player().displayObjects->textScroller.isRunning();
}

QStringList Bystander::billingErrors(Instant end) const {
    struct Counts {
        int finished = 0;
        int begun = 0;
        int billed = 0;
    };
    std::map<std::tuple<QDate, int, int>, Counts> byHourAndMedia;

    for (const Play& play : plays) {
        const LocalTime start = toLocal(play.start);
        Counts& counts =
            byHourAndMedia[{QDate(start.year, start.month, start.day), start.hour, play.mediaID}];
        counts.finished += play.finished && play.start < end ? 1 : 0;
        ++counts.begun;
    }
    // Media that was never seen gets a new entry here with none begun, which the check below
    // reports.
    for (const auto& play : display.server.ledger.plays())
        ++byHourAndMedia[{play.start.date(), play.start.time().hour(), play.mediaID}].billed;
    for (const auto& tally : display.server.ledger.tallies())
        byHourAndMedia[{tally.date, tally.hour, tally.mediaID}].billed += tally.playCount;

    QStringList errors;
    for (const auto& [key, counts] : byHourAndMedia) {
        const auto& [date, hour, mediaID] = key;
        // With 3 begun and 2 finished, 2 or 3 billed plays are accepted, while 1 or 4 make a line.
        if (counts.billed < counts.finished || counts.billed > counts.begun) {
            errors.append(date.toString(Qt::ISODate) +
                          QString::asprintf(" hour %d, media %d: %d begun, %d finished, %d billed",
                                            hour, mediaID, counts.begun, counts.finished,
                                            counts.billed));
        }
    }
    return errors;
}

} // namespace signage
