/*
 * Keeps the hour to upload next in memory and copies it to a table whose write failures are only
 * reported.
 */
#include "services/reporting/UploadCursor.h"

#include "services/reporting/RecordMapper.h"

namespace signage {

namespace {

struct ReportingProperties {
    int indexID = 0;
    Instant lastSuccessfulSendDateTime;
    Instant nextSendDateTime;
};

constexpr MappedColumn<ReportingProperties> columns[] = {
    {"lastSuccessfulSendDateTime", &ReportingProperties::lastSuccessfulSendDateTime},
    {"nextSendDateTime", &ReportingProperties::nextSendDateTime},
};

constexpr MappedTable<ReportingProperties> mirror{"REPORTING_PROPERTIES", columns};

constexpr const char* mirrorFailure = "The report upload's position cannot be noted";

} // namespace

void UploadCursor::ensureTable() {
    mapper.ensure(mirror);
}

// Leaves mirrorRow as it is, so it belongs before the first moveTo(), while that is still 0.
void UploadCursor::forgetEarlierRuns() {
    diagnostics.attempt(mirrorFailure, [this] { emptyTable(mapper.connection, mirror.name); });
}

// The cursor moves before the write, so a failed write does not hold it back. The key in row is
// kept for the next save.
void UploadCursor::moveTo(Instant instant) {
    placeAt(instant);
    ReportingProperties row{mirrorRow, current.start, current.end};
    diagnostics.attempt(mirrorFailure, [&] { mapper.save(mirror, row); });
    mirrorRow = row.indexID;
}

} // namespace signage
