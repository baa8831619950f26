#pragma once

#include "platform/Platform.h"
#include "services/reporting/ReportForm.h"
#include "services/reporting/UploadCursor.h"

namespace signage {

class LogDatabase;
class Properties;

/// Uploads plays one finished clock hour at a time, oldest first. An hour is sent again until the
/// server names it in a successful reply. After a day's last hour, its count is compared with the
/// server's: a day that differs is sent once more, and is then backed up like one that matches.
class ReportUploader {
public:
    ReportUploader(const Platform& platform, QString displaySerialID, const Properties& properties,
                   LogDatabase& log, UploadCursor& cursor);

    /// Sends or passes the hour under the cursor, if it ends no later than `complete`, the moment
    /// before which every play has been stored. A failed statement raises.
    void step(ReportForm& form, Instant complete);

    /// Hears of every stored play, and returns to its hour if that has been sent already.
    void playStored(Instant start);

private:
    void passEmptyHour(ReportForm& form, Instant complete);
    void serverResult(ReportForm& form, const XmlElement& reply);
    void advance(ReportForm& form);
    void goBackTo(Instant instant);
    void checkDay(ReportForm& form, Instant day);
    void countResult(ReportForm& form, Instant day, const XmlElement& reply);
    void countFault() { retryCount = true; }

    Diagnostics& diagnostics;
    const QString displaySerialID;
    const Properties& properties;
    LogDatabase& log;
    UploadCursor& cursor;
    FormRequest writeReportsService;
    FormRequest countService;
    /// The latest day check came to no end, so every advance repeats it.
    bool retryCount = false;
    std::optional<Instant> resendingDay;
};

} // namespace signage
