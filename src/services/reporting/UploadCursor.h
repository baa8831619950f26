#pragma once

#include "services/reporting/ClockHour.h"

namespace signage {

class Diagnostics;
class RecordMapper;

/// The hour to upload next. "REPORTING_PROPERTIES" mirrors it for the operator; nothing reads that
/// table, so a failure to write it is reported and holds up nothing.
class UploadCursor {
public:
    UploadCursor(RecordMapper& mapper, Diagnostics& diagnostics)
        : mapper(mapper), diagnostics(diagnostics) {}

    /// Raises `SqlError` when it fails.
    void ensureTable();

    /// Empties the mirror of the cursors of earlier runs.
    void forgetEarlierRuns();

    const ClockHour& hour() const { return current; }

    /// Each goes to the hour of `instant`; only `moveTo` writes the mirror.
    void placeAt(Instant instant) { current = ClockHour::containing(instant); }
    void moveTo(Instant instant);

private:
    RecordMapper& mapper;
    Diagnostics& diagnostics;
    ClockHour current;
    int mirrorRow = 0;
};

} // namespace signage
