#pragma once

#include "core/ServiceLocations.h"
#include "platform/FormRequest.h"
#include "services/reporting/ClockHour.h"
#include "services/reporting/Report.h"

#include <QStringList>

namespace signage {

/// One of the two forms in which plays are stored and sent. A day is given by its first moment.
/// A failed statement raises `SqlError`.
///
/// A clock that is set back can add plays to a day that has been confirmed. The server would take
/// them for all the plays of their hour, so an upload or a count also includes the backed-up ones.
class ReportForm {
public:
    struct Request {
        Endpoint endpoint;
        Form fields;
    };

    virtual ~ReportForm() = default;

    virtual void ensureTables() = 0;
    virtual void save(Report& report) = 0;

    /// Where the upload begins after a restart; none when no play is stored.
    virtual std::optional<Instant> resumeAt() = 0;

    /// A moment in the first hour from `hour` on that holds a play.
    virtual std::optional<Instant> firstPlayFrom(const ClockHour& hour) = 0;

    /// Each is none when the period holds no unconfirmed play.
    virtual std::optional<Request> upload(const ClockHour& hour, const QString& serialID) = 0;
    virtual std::optional<Request> count(Instant day, const QString& serialID) = 0;

    /// Moves the day's plays to the backup: all of them or none.
    virtual void backUp(Instant day) = 0;
};

/// One line of an upload's data, in either form.
QString reportLine(QStringList fields);

} // namespace signage
