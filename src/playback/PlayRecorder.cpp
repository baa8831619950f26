/*
 * Builds the report of one play in two steps. What is known at the start is filled in for an item
 * or an alert and stamped by `open`; `writeReport` adds the end and hands the record to the store.
 * The held record and the store's open-play start are set together and cleared together.
 */
#include "playback/PlayRecorder.h"

#include "core/DateTimeFormatter.h"
#include "core/Media.h"
#include "core/Properties.h"
#include "platform/Clock.h"
#include "services/reporting/ReportingDatabaseORM.h"

namespace signage {

namespace {

// Keeps the fraction: 1500 ms give 1.5.
double inSeconds(Millis length) {
    return std::chrono::duration<double>(length).count();
}

} // namespace

void PlayRecorder::openItem(const Media& media, const MediaPackage& package, Instant start,
                            Instant shownAt) {
    Report report;
    report.instanceID = toInt32(package.instanceID);
    report.packageID = package.packageID;
    report.mediaID = media.mediaID;
    report.mediaAlias = media.fileName;
    report.scheduledPlayLength = media.playLength;
    open(std::move(report), start, shownAt);
}

void PlayRecorder::openAlert(Millis holdTime, Instant start) {
    Report report;
    report.instanceID = alertID;
    report.packageID = alertID;
    report.mediaID = alertID;
    report.mediaAlias = "IPAWS";
    report.scheduledPlayLength = inSeconds(holdTime);
    open(std::move(report), start, start);
}

void PlayRecorder::open(Report report, Instant start, Instant shownAt) {
    report.startDateTime = start;
    report.SQLstartDateTime = DateTimeFormatter::convertDateToSQL(shownAt);
    currentReport = std::move(report);
    // Needed when the wall clock falls behind `start`: a play begun at 12:00:00 and closed at
    // 11:59:50, with 8 s elapsed here, is recorded as ending at 12:00:08.
    openedAt = clock.elapsed();
    reportingWriter.setOpenPlayStart(start);
}

void PlayRecorder::writeReport(Instant end) {
    // The settings are read at the end, so a change during a play decides for the whole of it.
    if (currentReport && properties.playerMode.get() == "actual" && properties.reporting) {
        // The clock may have been set back, and no play is billed with a negative length.
        if (end < currentReport->startDateTime)
            end = currentReport->startDateTime + (clock.elapsed() - openedAt);
        currentReport->endDateTime = end;
        currentReport->playLength = inSeconds(end - currentReport->startDateTime);
        if (properties.sendHourlyReport != 0)
            reportingWriter.saveCompressedReport(*currentReport);
        else
            reportingWriter.saveReport(*currentReport);
    }
    // Reached without a save too, so that the store keeps no open start.
    drop();
}

void PlayRecorder::drop() {
    currentReport.reset();
    reportingWriter.setOpenPlayStart(std::nullopt);
}

} // namespace signage
