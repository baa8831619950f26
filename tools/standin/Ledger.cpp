/*
 * Parses uploaded play reports into records filed by period, and counts them per day against a
 * player's own figure. An upload is first read into a map of its own and enters the ledger only
 * once its last line has parsed, replacing what the same period held before. Plays and tallies
 * live in separate maps, and a check on one does not look at the other. Checks are also kept, in
 * the order they were made.
 */
#include "standin/Ledger.h"

#include <QStringList>
#include <QTimeZone>

#include <algorithm>

namespace signage::standin {

namespace {

/// Every field is followed by a backslash. Gives nothing for any other number of fields.
QStringList fieldsOf(const QString& line, int count) {
    const QStringList pieces = line.split('\\');
    // The closing backslash leaves an empty last piece, so "a\b\" splits into three pieces for a
    // count of 2. After a mismatch the caller's `value()` gives an empty date text from the empty
    // list, and the line is refused before `fields[0]` is reached.
    return pieces.size() == count + 1 && pieces.last().isEmpty() ? pieces : QStringList();
}

/// Reads "Sun Nov 3 01:30:00 GMT-0500 2024".
QDateTime readLongDate(const QString& text) {
    const QStringList parts = text.split(' ');
    if (parts.size() != 6 || !parts[4].startsWith("GMT"))
        return {};
    const QString months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    // "Nov" is found at 30, and (30 + 3) / 3 is 11. An unknown name gives (-1 + 3) / 3, which is
    // 0, and month 0 makes the date invalid.
    const auto month = static_cast<int>((months.indexOf(parts[1]) + 3) / 3);
    const QTime time = QTime::fromString(parts[3], Qt::ISODate);
    const int offset = parts[4].mid(3).toInt();
    // Without this test Qt would put midnight in place of an unreadable time.
    if (!time.isValid())
        return {};
    // Division and remainder both keep the sign: -0330 is read as -330, which gives -3 hours and
    // -30 minutes, or -12600 seconds.
    return {QDate(parts[5].toInt(), month, parts[2].toInt()), time,
            QTimeZone(offset / 100 * 3600 + offset % 100 * 60)};
}

template <typename Map>
void replacePeriods(Map& ledger, Map upload) {
    // Periods that the upload does not mention keep their lines.
    for (auto& [period, lines] : upload)
        ledger[period] = std::move(lines);
}

template <typename Map>
auto allLines(const Map& ledger) {
    typename Map::mapped_type all;
    for (const auto& [period, lines] : ledger)
        all.insert(all.end(), lines.begin(), lines.end());
    return all;
}

} // namespace

bool Ledger::enterPlays(const QString& periodStart, const QString& data) {
    decltype(playsByPeriod) upload;
    // An empty upload, or a newline at the end, yields an empty line, which is refused like a
    // malformed one.
    for (const QString& line : data.split('\n')) {
        const QStringList fields = fieldsOf(line, 8);
        const QDateTime start = readLongDate(fields.value(1));
        if (!start.isValid())
            return false;
        upload[periodStart].push_back({.scheduleID = fields[0].toInt(),
                                       .packageID = fields[3].toInt(),
                                       .mediaID = fields[4].toInt(),
                                       .alias = fields[5],
                                       .start = start,
                                       .playLength = fields[2].toDouble(),
                                       .scheduledPlayLength = fields[7].toDouble()});
    }
    replacePeriods(playsByPeriod, std::move(upload));
    return true;
}

bool Ledger::enterTallies(int hour, const QString& data) {
    decltype(talliesByHour) upload;
    for (const QString& line : data.split('\n')) {
        const QStringList fields = fieldsOf(line, 7);
        const QDate date = QDate::fromString(fields.value(4), Qt::ISODate);
        if (!date.isValid())
            return false;
        upload[{date, hour}].push_back({.scheduleID = fields[0].toInt(),
                                        .packageID = fields[1].toInt(),
                                        .mediaID = fields[2].toInt(),
                                        .alias = fields[3],
                                        .date = date,
                                        .hour = hour,
                                        .playLength = fields[5].toDouble(),
                                        .playCount = fields[6].toInt()});
    }
    replacePeriods(talliesByHour, std::move(upload));
    return true;
}

Ledger::DayCheck Ledger::checkPlays(QDate date, int playerCount) {
    int count = 0;
    // The date is the local one at the line's own offset, so 23:30 GMT-0500 counts for that day
    // although UTC is already in the next.
    for (const Play& play : allLines(playsByPeriod))
        count += play.start.date() == date ? 1 : 0;
    return dayChecks.emplace_back(DayCheck{date, playerCount, count});
}

Ledger::DayCheck Ledger::checkTallies(QDate date, int playerCount) {
    int count = 0;
    // A tally stands for several plays, so the counts are added: tallies of 3 and 4 make 7.
    for (const Tally& tally : tallies())
        count += tally.date == date ? tally.playCount : 0;
    return dayChecks.emplace_back(DayCheck{date, playerCount, count});
}

std::vector<Ledger::Play> Ledger::plays() const {
    std::vector<Play> all = allLines(playsByPeriod);
    // The map is ordered by the period's text, which need not be the order in time. Comparing
    // instants puts 01:30 GMT-0400 before 01:30 GMT-0500.
    std::ranges::stable_sort(all, {},
                             [](const Play& play) { return play.start.toSecsSinceEpoch(); });
    return all;
}

std::vector<Ledger::Tally> Ledger::tallies() const {
    // The keys already sort by date and then by hour.
    return allLines(talliesByHour);
}

} // namespace signage::standin
