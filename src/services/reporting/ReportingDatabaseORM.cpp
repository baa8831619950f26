/*
 * Stores plays in the report database and hands finished hours to the uploader. Saving and
 * exporting both go through startup() first, so a database that could not be opened is tried again
 * at the next play or timer step. A play that cannot be stored goes into backlog together with the
 * form it was meant for, and exportReports() writes it later.
 */
#include "services/reporting/ReportingDatabaseORM.h"

#include "core/Properties.h"

namespace signage {

namespace {

// A play a second for longer than a run lasts.
constexpr std::size_t maxBacklog = 100'000;

// Few enough not to show on the screen.
constexpr std::size_t backlogSavedPerStep = 500;

constexpr const char* saveFailure = "A play cannot be stored and waits in memory";

} // namespace

// The uploader is handed reportingProperties, which the header declares earlier and which
// therefore exists by then. updateTimer is declared last, so it is destroyed before the members
// that its callback uses.
ReportingDatabaseORM::ReportingDatabaseORM(const Platform& platform, QString displaySerialID,
                                           const Properties& properties, LogDatabase& logDatabase)
    : clock(platform.clock), diagnostics(platform.diagnostics), properties(properties),
      uploader(platform, std::move(displaySerialID), properties, logDatabase, reportingProperties),
      updateTimer(clock, 15s, [this] { exportReports(); }) {
    startup();
    updateTimer.start();
}

// Once started is true, the steps below the attempt do not run again. Their own failures are
// reported and do not undo the start.
bool ReportingDatabaseORM::startup() {
    if (started)
        return true;
    started = diagnostics.attempt("The play-report database cannot be set up", [this] {
        connection.open(properties.getNewFileLocation(StorageFolder::reportDatabase));
        perPlay.ensureTables();
        aggregate.ensureTables();
        reportingProperties.ensureTable();
    });
    if (!started)
        return false;

    loadReportingProperties();
    if (!properties.reporting) {
        diagnostics.attempt("Play reports cannot be dropped while reporting is off",
                            [this] { perPlay.discardReports(); });
    }
    diagnostics.attempt("Old play reports cannot be deleted",
                        [this] { perPlay.cleanupFullBackup(clock.now()); });
    return true;
}

// Resumes at the oldest play still stored, or at the current time if there is none or the search
// fails. With reporting off, the cursor is placed without writing its table.
void ReportingDatabaseORM::loadReportingProperties() {
    std::optional<Instant> oldest;
    diagnostics.attempt("The oldest play report cannot be found",
                        [&] { oldest = currentForm().resumeAt(); });
    if (oldest)
        reportingProperties.forgetEarlierRuns();
    if (properties.reporting)
        reportingProperties.moveTo(oldest.value_or(clock.now()));
    else
        reportingProperties.placeAt(oldest.value_or(clock.now()));
}

// Read afresh at each call, so a changed setting applies from the next step on.
ReportForm& ReportingDatabaseORM::currentForm() {
    if (properties.sendHourlyReport != 0)
        return aggregate;
    return perPlay;
}

void ReportingDatabaseORM::saveReport(Report& report) {
    save(report, perPlay);
}

void ReportingDatabaseORM::saveCompressedReport(const Report& report) {
    // The forms take a report they may write to; the copy keeps such changes from the caller.
    Report play = report;
    save(play, aggregate);
}

void ReportingDatabaseORM::save(Report& report, ReportForm& form) {
    if (startup() && diagnostics.attempt(saveFailure, [&] { form.save(report); }))
        uploader.playStored(report.startDateTime);
    else if (backlog.size() < maxBacklog)
        backlog.push_back({report, &form});
    else
        diagnostics.report("Too many plays wait in memory; further ones are lost");
}

// Entries leave the queue only after the transaction has gone through, so a failed batch stays
// whole for the next step. 1,200 waiting plays take three steps: 500, 500 and 200.
void ReportingDatabaseORM::saveBacklog() {
    const std::size_t batch = std::min(backlog.size(), backlogSavedPerStep);
    if (batch == 0)
        return;
    connection.transaction([&] {
        for (std::size_t index = 0; index < batch; ++index)
            backlog[index].form->save(backlog[index].report);
    });
    for (std::size_t index = 0; index < batch; ++index) {
        uploader.playStored(backlog.front().report.startDateTime);
        backlog.pop_front();
    }
}

void ReportingDatabaseORM::exportReports() {
    if (!startup())
        return;
    diagnostics.attempt(saveFailure, [this] { saveBacklog(); });
    if (!properties.reporting)
        return;
    const Instant now = clock.now();
    diagnostics.attempt("Play reports cannot be uploaded", [&] {
        // With a play on screen since 13:59:50 and the clock at 14:00:05, the uploader is given
        // 13:59:50, at which the hour from 13:00 is not yet over.
        uploader.step(currentForm(), std::min(now, openPlayStart.value_or(now)));
    });
}

} // namespace signage
