/*
 * Keeps play counts per clock hour instead of single plays: saving a play raises the count of the
 * row for the same item and hour, or inserts a row if there is none. An upload merges the hour's
 * unconfirmed rows with its backed-up ones and writes them as lines of text, while a count adds up
 * the plays of both tables for a day. Neither request is made unless the unconfirmed table holds
 * plays for the period. Backing up a day moves its rows to the second table, so a later play in
 * one of its hours starts a new row in the first.
 */
#include "services/reporting/AggregateForm.h"

#include "platform/Numbers.h"
#include "services/reporting/RecordMapper.h"

#include <algorithm>

namespace signage {

namespace {

struct CompressedReport {
    int indexID = 0;
    int instanceID = 0;
    double packageID = 0;
    double mediaID = 0;
    /// Of the first play; it takes no part in telling items apart.
    std::optional<QString> mediaAlias;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    /// The scheduled seconds of one play.
    double playLength = 0;
    // A new row stands for the play that caused it, so `createReport` leaves this at 1.
    int playCount = 1;
    int markedForDelete = 0;

    // The hour is left out because `upload` compares only rows of the same hour. `save` looks rows
    // up by these same four values, so the two must change together.
    auto item() const { return std::tuple(instanceID, packageID, mediaID, playLength); }
};

using BackupCompressedReport = CompressedReport;

// The key is absent because the mapper handles `indexID` itself. The conditions and queries below
// spell these column names out again, so a renamed column must be changed there too.
// "marked_for_delete" belongs to the record and is distinct from the mapper's own
// "marked_for_deletion".
constexpr MappedColumn<CompressedReport> columns[] = {
    {"instance_id", &CompressedReport::instanceID},
    {"package_id", &CompressedReport::packageID},
    {"media_id", &CompressedReport::mediaID},
    {"media_alias", &CompressedReport::mediaAlias},
    {"year", &CompressedReport::year},
    {"month", &CompressedReport::month},
    {"day", &CompressedReport::day},
    {"hour", &CompressedReport::hour},
    {"playLength", &CompressedReport::playLength},
    {"playCount", &CompressedReport::playCount},
    {"marked_for_delete", &CompressedReport::markedForDelete},
};

// From the largest unit to the smallest, so that one index serves the lookup of a day, the lookup
// of an hour and the sorting in `earliestHour`.
constexpr std::string_view byHour = "year, month, day, hour";
constexpr MappedTable<CompressedReport> compressedReports{"COMPRESSED_REPORTS", columns, byHour};
constexpr MappedTable<BackupCompressedReport> backupCompressedReports{"BACKUP_COMPRESSED_REPORTS",
                                                                      columns, byHour};

constexpr std::string_view onDay = "(year, month, day) = (?, ?, ?)";
constexpr std::string_view inHour = "(year, month, day, hour) = (?, ?, ?, ?)";

SqlValues dayValues(const LocalTime& time) {
    return {time.year, time.month, time.day};
}

SqlValues hourValues(const LocalTime& time) {
    return {time.year, time.month, time.day, time.hour};
}

QString reportDate(const LocalTime& date) {
    const int year = QString::number(date.year).size() < 4 ? 2014 : date.year;
    return QString::asprintf("%d-%02d-%02d", year, date.month, date.day);
}

QString compileCompressedReports(const std::vector<CompressedReport>& rows, const QString& date) {
    QStringList lines;
    for (const CompressedReport& row : rows) {
        // A line carries no field names, so the order of the values is part of the format. A
        // missing alias is sent as the word null.
        lines += reportLine({QString::number(row.instanceID), numberText(row.packageID),
                             numberText(row.mediaID), row.mediaAlias.value_or("null"), date,
                             numberText(row.playLength), QString::number(row.playCount)});
    }
    return lines.join('\n');
}

} // namespace

void AggregateForm::ensureTables() {
    mapper.ensure(compressedReports);
    mapper.ensure(backupCompressedReports);
}

void AggregateForm::save(Report& report) {
    // The start of the period is used, not the play's own local time, because `upload` looks rows
    // up by that start. A play in a remnant that `ClockHour` joins to its neighbour would
    // otherwise be stored under an hour that is not asked for.
    const LocalTime hour = toLocal(ClockHour::containing(report.startDateTime).start);
    std::vector<CompressedReport> rows =
        mapper.find(compressedReports,
                    "(year, month, day, hour, instance_id, package_id, media_id, playLength) = "
                    "(?, ?, ?, ?, ?, ?, ?, ?)",
                    {hour.year, hour.month, hour.day, hour.hour, report.instanceID,
                     report.packageID, report.mediaID, report.scheduledPlayLength});
    if (rows.empty())
        return createReport(report, hour);
    // The row was read with its key, so saving it updates it in place. Its alias remains that of
    // the first play.
    ++rows.front().playCount;
    mapper.save(compressedReports, rows.front());
}

void AggregateForm::createReport(const Report& report, const LocalTime& hour) {
    // The key stays 0, which makes the mapper insert the row. The new key goes to this local row,
    // and the caller's report keeps its own.
    CompressedReport row{.instanceID = report.instanceID,
                         .packageID = report.packageID,
                         .mediaID = report.mediaID,
                         .mediaAlias = report.mediaAlias,
                         .year = hour.year,
                         .month = hour.month,
                         .day = hour.day,
                         .hour = hour.hour,
                         .playLength = report.scheduledPlayLength};
    mapper.save(compressedReports, row);
}

std::optional<Instant> AggregateForm::resumeAt() {
    // Year 0 lies before every stored hour, so this finds the earliest row of all.
    return earliestHour({.year = 0});
}

std::optional<Instant> AggregateForm::firstPlayFrom(const ClockHour& hour) {
    return earliestHour(toLocal(hour.start));
}

std::optional<Instant> AggregateForm::earliestHour(const LocalTime& from) {
    // Row values compare from left to right: 23:00 on 5 March comes before 0:00 on 6 March,
    // although its hour is greater. Four separate comparisons joined by AND would miss the later
    // row.
    const SqlRows rows = mapper.connection.query(
        "SELECT year, month, day, hour FROM COMPRESSED_REPORTS "
        "WHERE (year, month, day, hour) >= (?, ?, ?, ?) ORDER BY year, month, day, hour LIMIT 1",
        hourValues(from));
    if (rows.empty())
        return std::nullopt;
    const SqlRow& row = rows.front();
    return fromLocal(
        {row["year"].toInt(), row["month"].toInt(), row["day"].toInt(), row["hour"].toInt()});
}

std::optional<ReportForm::Request> AggregateForm::upload(const ClockHour& hour,
                                                         const QString& serialID) {
    const LocalTime local = toLocal(hour.start);
    std::vector<CompressedReport> rows = mapper.find(compressedReports, inHour, hourValues(local));
    // Tested before the backup is read, so an hour whose plays have all been backed up is not sent
    // again.
    if (rows.empty())
        return std::nullopt;
    for (const CompressedReport& earlier :
         mapper.find(backupCompressedReports, inHour, hourValues(local))) {
        // Three unconfirmed and two backed-up plays of an item become one line with a count of 5.
        // The search also covers rows appended by earlier rounds, so two backup rows of one item,
        // left by two moves of the same day, are merged as well.
        const auto same = std::ranges::find(rows, earlier.item(), &CompressedReport::item);
        if (same == rows.end())
            rows.push_back(earlier);
        else
            same->playCount += earlier.playCount;
    }

    const QString date = reportDate(local);
    return Request{Endpoint::WRITE_COMPRESSED_REPORTS_SERVICE,
                   {{"displaySerialID", serialID},
                    {"data", compileCompressedReports(rows, date)},
                    {"reportDate", date},
                    {"hour", QString::number(local.hour)}}};
}

std::optional<ReportForm::Request> AggregateForm::count(Instant day, const QString& serialID) {
    const LocalTime date = toLocal(day);
    const auto playsIn = [&](const MappedTable<CompressedReport>& table) {
        // Sums the counts and not the rows: two rows with counts of 4 and 3 make 7 plays.
        return mapper.total(table, "playCount", onDay, dayValues(date));
    };
    const std::int64_t unconfirmed = playsIn(compressedReports);
    if (unconfirmed == 0)
        return std::nullopt;
    return Request{Endpoint::REPORT_COMPRESSED_COUNT_SERVICE,
                   {{"date", QString::asprintf("%d-%d-%d", date.year, date.month, date.day)},
                    {"displaySerialID", serialID},
                    {"localCount", QString::number(unconfirmed + playsIn(backupCompressedReports))},
                    {"year", QString::number(date.year)},
                    {"month", QString::number(date.month)},
                    {"day", QString::number(date.day)}}};
}

// The condition names no hour, so all hours of the local day move together. Rows are copied as
// they are, without merging them into backup rows of the same item.
void AggregateForm::backUp(Instant day) {
    mapper.move(compressedReports, backupCompressedReports, onDay, dayValues(toLocal(day)));
}

} // namespace signage
