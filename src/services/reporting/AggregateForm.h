#pragma once

#include "services/reporting/ReportForm.h"

namespace signage {

class RecordMapper;

/// One row of "COMPRESSED_REPORTS", and one line of an upload, for all the plays of an item in a
/// clock hour.
class AggregateForm final : public ReportForm {
public:
    explicit AggregateForm(RecordMapper& mapper) : mapper(mapper) {}

    void ensureTables() override;
    void save(Report& report) override;
    std::optional<Instant> resumeAt() override;
    std::optional<Instant> firstPlayFrom(const ClockHour& hour) override;
    std::optional<Request> upload(const ClockHour& hour, const QString& serialID) override;
    std::optional<Request> count(Instant day, const QString& serialID) override;
    void backUp(Instant day) override;

private:
    void createReport(const Report& report, const LocalTime& hour);
    std::optional<Instant> earliestHour(const LocalTime& from);

    RecordMapper& mapper;
};

} // namespace signage
