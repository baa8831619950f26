// One text, read as every kind of date and used as every kind of date pattern.

#include "core/DateTimeFormatter.h"
#include "fuzz/support/Fuzz.h"
#include "playback/LocalePattern.h"
#include "screen/doodle/DatePattern.h"
#include "services/AlertDate.h"

namespace signage {

using namespace DateTimeFormatter;

namespace {

/// Whatever a parser gives, the player may later write in any form.
void writeInEveryForm(Instant instant) {
    // The results are dropped; any instant, however far off, only has to be written without a
    // crash.
    getSQLDateTime(instant);
    getLongDateText(instant);
    startOfDay(instant, 1);
    const LocalTime time = toLocal(instant);
    formatLocalePattern("EEEE MMMM d yy yyyy D w h:mm:ss a z", time);
    formatDoodleDate("EEEE MMMM D YY YYYY L:NN:SS A", time);

    // The round trip is asked of four-digit years only; 999 and 10000 are skipped. Texts are
    // compared rather than instants, because a local time can stand for two instants: 01:30 on 3
    // November 2024 comes twice in New York, the zone the harness sets.
    if (time.year >= 1000 && time.year <= 9999) {
        const QString text = getSQLiteDateTime(instant);
        const std::optional<Instant> again = parseSQLDateTimeToDate(text);
        require(again && getSQLiteDateTime(*again) == text, "a stored date reads back. " + text);
    }
}

} // namespace

void fuzzOne(const QByteArray& input) {
    const QString text = QString::fromUtf8(input);
    // A fixed moment instead of the real time, so that an input gives the same result on every
    // run.
    const Instant now = fromLocal({2024, 3, 10, 23, 5, 7});

    parseSQLTimetoInt(text);
    // Every parser sees the same text. One that refuses it gives no instant, which is no failure,
    // and the loop goes on to the next.
    for (const std::optional<Instant>& instant :
         {parseSQLDateTimeToDate(text), parseLocalDateToDateTime(text),
          getComparibleTimeFromTimeString(now, text), parseAlertDate(text)}) {
        if (instant)
            writeInEveryForm(*instant);
    }

    // Here the input is the pattern and the date is fixed, the reverse of the calls in
    // writeInEveryForm.
    formatLocalePattern(text, toLocal(now));
    formatDoodleDate(text, toLocal(now));
    wideSampleOf(text);
}

QByteArrayList seeds() {
    return {"2024-11-03 01:30:00",
            "2024/06/03 10:00:00",
            "2024-06-03T10:00:00.5-04:00",
            "Mon Jun 3 10:00:00 GMT-0400 2024",
            "2024-02-29",
            "08:30:15",
            "EEEE, MMMM d yyyy 'at' hh:mm a ''",
            "EEEE MMM DD YYYY J H K L:NN:SS A"};
}

} // namespace signage
