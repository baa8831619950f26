#pragma once

#include "services/reporting/ReportForm.h"

namespace signage {

class RecordMapper;

/// One row of "REPORTS", and one line of an upload, for every play.
class PerPlayForm final : public ReportForm {
public:
    explicit PerPlayForm(RecordMapper& mapper) : mapper(mapper) {}

    void ensureTables() override;
    void save(Report& report) override;
    std::optional<Instant> resumeAt() override;
    std::optional<Instant> firstPlayFrom(const ClockHour& hour) override;
    std::optional<Request> upload(const ClockHour& hour, const QString& serialID) override;
    std::optional<Request> count(Instant day, const QString& serialID) override;
    void backUp(Instant day) override;

    /// Deletes every unconfirmed play.
    void discardReports();

    /// Deletes the backed-up plays that began more than four calendar months before `now`.
    void cleanupFullBackup(Instant now);

private:
    std::optional<Instant> earliestStart(Instant from);

    RecordMapper& mapper;
};

} // namespace signage
