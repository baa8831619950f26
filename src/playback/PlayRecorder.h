#pragma once

#include "services/reporting/Report.h"

namespace signage {

struct Media;
struct MediaPackage;
class Clock;
class Properties;
class ReportingDatabaseORM;

/// Keeps the record of the one play that is on screen, item or alert, and tells the report store
/// since when it is open. Opening a record drops one that is still open.
class PlayRecorder {
public:
    /// The instance, package and media identifier of every public alert.
    static constexpr int alertID = -100;

    PlayRecorder(const Clock& clock, const Properties& properties,
                 ReportingDatabaseORM& reportingWriter)
        : clock(clock), properties(properties), reportingWriter(reportingWriter) {}

    /// `shownAt` goes into the server's short form of the start, which may lie after `start`.
    void openItem(const Media& media, const MediaPackage& package, Instant start, Instant shownAt);
    void openAlert(Millis holdTime, Instant start);

    /// Closes the open record, and saves it when the display is in mode "actual" with reporting on.
    void writeReport(Instant end);

    /// Closes the open record without saving it.
    void drop();

private:
    void open(Report report, Instant start, Instant shownAt);

    const Clock& clock;
    const Properties& properties;
    ReportingDatabaseORM& reportingWriter;
    std::optional<Report> currentReport;
    /// On the monotonic clock.
    Millis openedAt{};
};

} // namespace signage
