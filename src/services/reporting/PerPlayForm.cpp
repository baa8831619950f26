/*
 * Stores each play as a row of its own and sends an hour's plays as one line each. New plays enter
 * "REPORTS" and count as unconfirmed until their day is moved to "BACKUP_REPORTS". Uploads and
 * counts are triggered by unconfirmed plays alone, but then cover both tables. Periods are ranges
 * of the start time, so a play belongs to the hour and day in which it began.
 */
#include "services/reporting/PerPlayForm.h"

#include "core/DateTimeFormatter.h"
#include "platform/Numbers.h"
#include "services/reporting/RecordMapper.h"

#include <QDate>

namespace signage {

namespace {

using BackupReport = Report;

constexpr MappedColumn<Report> columns[] = {
    {"instance_id", &Report::instanceID},
    {"start_date_time", &Report::startDateTime},
    {"end_date_time", &Report::endDateTime},
    {"sql_start_date_time", &Report::SQLstartDateTime},
    {"package_id", &Report::packageID},
    {"media_id", &Report::mediaID},
    {"media_alias", &Report::mediaAlias},
    {"scheduled_play_length", &Report::scheduledPlayLength},
    {"marked_for_delete", &Report::markedForDelete},
    {"play_length", &Report::playLength},
};

// Both tables share one column list, which lets `backUp` copy rows between them unchanged.
constexpr MappedTable<Report> reports{"REPORTS", columns, "start_date_time"};
constexpr MappedTable<BackupReport> backupReports{"BACKUP_REPORTS", columns, "start_date_time"};

// The end is excluded, so a play that starts exactly at 15:00 belongs to the hour from 15:00 and
// is not sent twice.
constexpr std::string_view startsWithin = "start_date_time >= ? AND start_date_time < ?";

QString compileReports(const std::vector<Report>& plays) {
    QStringList lines;
    for (const Report& play : plays) {
        // The receiver can tell the values apart only by position, and the order differs from that
        // of the aggregate form.
        lines += reportLine(
            {QString::number(play.instanceID),
             DateTimeFormatter::getLongDateText(play.startDateTime), numberText(play.playLength),
             numberText(play.packageID), numberText(play.mediaID), play.mediaAlias.value_or("null"),
             play.SQLstartDateTime.value_or("null"), numberText(play.scheduledPlayLength)});
    }
    return lines.join('\n');
}

} // namespace

void PerPlayForm::ensureTables() {
    mapper.ensure(reports);
    mapper.ensure(backupReports);
}

void PerPlayForm::save(Report& report) {
    // A key above 0 would make the mapper update a row. Clearing it ensures that each call adds a
    // play, after which the report holds its new key.
    report.indexID = 0;
    mapper.save(reports, report);
}

std::optional<Instant> PerPlayForm::resumeAt() {
    const auto earliest = earliestStart(Instant::min());
    // Goes back to the beginning of the day: if the earliest unconfirmed play began at 14:25, the
    // result is the first moment of that date.
    return earliest ? std::optional(startOfDay(*earliest)) : std::nullopt;
}

std::optional<Instant> PerPlayForm::firstPlayFrom(const ClockHour& hour) {
    return earliestStart(hour.start);
}

std::optional<Instant> PerPlayForm::earliestStart(Instant from) {
    // An aggregate without grouping yields one row even when no play matches, so `front` has a row
    // to return. The minimum is then null, which becomes none.
    const SqlValue start =
        mapper.connection
            .query("SELECT min(start_date_time) AS start FROM REPORTS WHERE start_date_time >= ?",
                   {from})
            .front()["start"];
    return start.isNull() ? std::nullopt : std::optional(start.toInstant());
}

std::optional<ReportForm::Request> PerPlayForm::upload(const ClockHour& hour,
                                                       const QString& serialID) {
    const std::vector<Report> unconfirmed =
        mapper.find(reports, startsWithin, {hour.start, hour.end});
    if (unconfirmed.empty())
        return std::nullopt;
    std::vector<Report> plays = mapper.find(backupReports, startsWithin, {hour.start, hour.end});
    // Backed-up plays come first, and each part is in storage order. Nothing is merged, since
    // every play keeps its own line.
    plays.insert(plays.end(), unconfirmed.begin(), unconfirmed.end());

    return Request{Endpoint::WRITE_REPORTS_SERVICE,
                   {{"displaySerialID", serialID},
                    {"data", compileReports(plays)},
                    {"startDateTime", DateTimeFormatter::getSQLDateTime(hour.start)},
                    {"endDateTime", DateTimeFormatter::getSQLDateTime(hour.end)},
                    {"hour", QString::number(toLocal(hour.start).hour)}}};
}

std::optional<ReportForm::Request> PerPlayForm::count(Instant day, const QString& serialID) {
    const auto playsIn = [&](const MappedTable<Report>& table) {
        // Summing the constant 1 counts the rows. The range ends at the start of the next day,
        // which also fits days of 23 or 25 hours.
        return mapper.total(table, "1", startsWithin, {day, startOfDay(day, 1)});
    };
    const std::int64_t unconfirmed = playsIn(reports);
    if (unconfirmed == 0)
        return std::nullopt;
    const LocalTime date = toLocal(day);
    return Request{Endpoint::REPORT_COUNT_SERVICE,
                   {{"date", QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day)},
                    {"displaySerialID", serialID},
                    {"localCount", QString::number(unconfirmed + playsIn(backupReports))}}};
}

void PerPlayForm::backUp(Instant day) {
    // Uses the same range as `count`, so the plays that were compared with the server are the ones
    // that move.
    mapper.move(reports, backupReports, startsWithin, {day, startOfDay(day, 1)});
}

void PerPlayForm::discardReports() {
    // The backup keeps its rows, so they still join an upload or count if a new play is stored for
    // their period.
    emptyTable(mapper.connection, reports.name);
}

void PerPlayForm::cleanupFullBackup(Instant now) {
    // Only the date is moved back, and the time of day stays. A day that the target month lacks
    // becomes its last day: 30 June 2023 gives 28 February 2023.
    LocalTime limit = toLocal(now);
    QDate(limit.year, limit.month, limit.day)
        .addMonths(-4)
        .getDate(&limit.year, &limit.month, &limit.day);
    mapper.connection.query("DELETE FROM BACKUP_REPORTS WHERE start_date_time < ?",
                            {fromLocal(limit)});
}

} // namespace signage
