#pragma once

#include "services/reporting/AggregateForm.h"
#include "services/reporting/PerPlayForm.h"
#include "services/reporting/RecordMapper.h"
#include "services/reporting/ReportUploader.h"

#include <deque>

namespace signage {

/// Keeps plays in "ReportingV2.db" until the server has confirmed them, and uploads them by itself.
/// Nothing here raises. While the file cannot be opened or written, that is reported, the file is
/// left as it is, and plays wait in memory until it works again.
class ReportingDatabaseORM {
public:
    ReportingDatabaseORM(const Platform& platform, QString displaySerialID,
                         const Properties& properties, LogDatabase& logDatabase);

    /// Stores the play as a row of its own, whose key `report.indexID` then holds.
    void saveReport(Report& report);

    /// Counts the play into the row of its item and clock hour.
    void saveCompressedReport(const Report& report);

    /// Takes the start of the earliest play that is still on screen, or none. Its hour is not
    /// uploaded until the play has been saved or dropped. Cheap enough for every tick.
    void setOpenPlayStart(std::optional<Instant> start) { openPlayStart = start; }

    /// Uploads the next hour, if it is over. Also runs every 15 seconds.
    void exportReports();

private:
    struct UnsavedPlay {
        Report report;
        ReportForm* form;
    };

    bool startup();
    void loadReportingProperties();
    ReportForm& currentForm();
    void save(Report& report, ReportForm& form);
    void saveBacklog();

    Clock& clock;
    Diagnostics& diagnostics;
    const Properties& properties;
    SqlConnection connection;
    RecordMapper mapper{connection, clock};
    PerPlayForm perPlay{mapper};
    AggregateForm aggregate{mapper};
    UploadCursor reportingProperties{mapper, diagnostics};
    ReportUploader uploader;
    bool started = false;
    std::deque<UnsavedPlay> backlog;
    std::optional<Instant> openPlayStart;
    Timer updateTimer;
};

} // namespace signage
