#include "services/reporting/ReportUploader.h"

#include "core/Properties.h"
#include "store/LogDatabase.h"

namespace signage {

namespace {

/// True for year-month-day of `day`, with or without leading zeros.
bool namesDay(const QString& text, Instant day) {
    const QStringList parts = text.split('-');
    const LocalTime date = toLocal(day);
    return parts.size() == 3 && parts[0].toInt() == date.year && parts[1].toInt() == date.month &&
           parts[2].toInt() == date.day;
}

} // namespace

ReportUploader::ReportUploader(const Platform& platform, QString displaySerialID,
                               const Properties& properties, LogDatabase& log, UploadCursor& cursor)
    : diagnostics(platform.diagnostics), displaySerialID(std::move(displaySerialID)),
      properties(properties), log(log), cursor(cursor),
      writeReportsService(platform.http, SendRule::RefuseSecond, 30s),
      countService(platform.http, SendRule::RefuseSecond, 30s) {}

void ReportUploader::step(ReportForm& form, Instant complete) {
    if (complete < cursor.hour().end || writeReportsService.pending())
        return;
    const auto request = form.upload(cursor.hour(), displaySerialID);
    if (!request)
        return passEmptyHour(form, complete);
    writeReportsService.send(properties.serviceLocationFor(request->endpoint), request->fields,
                             [this, &form](const XmlElement& reply) { serverResult(form, reply); });
}

void ReportUploader::playStored(Instant start) {
    if (start < cursor.hour().start)
        goBackTo(start);
    else if (start < cursor.hour().end)
        writeReportsService.cancel();
}

void ReportUploader::passEmptyHour(ReportForm& form, Instant complete) {
    // Whole days without plays go in one step. A device that boots in 1970 and then learns the
    // time would otherwise spend months walking through the hours between.
    const Instant start = cursor.hour().start;
    if (start == startOfDay(start)) {
        const Instant nextBusyDay =
            startOfDay(std::min(form.firstPlayFrom(cursor.hour()).value_or(complete), complete));
        if (nextBusyDay > start) {
            // The jump is an advance too, and must not leave a failed day check behind.
            if (retryCount)
                checkDay(form, startOfDay(start, -1));
            return cursor.moveTo(nextBusyDay);
        }
    }
    advance(form);
}

void ReportUploader::serverResult(ReportForm& form, const XmlElement& reply) {
    const XmlElement reportHour = reply["reportHour"];
    if (reply["status"].text() == "successful" && reportHour.present() &&
        reportHour.toReal() == toLocal(cursor.hour().start).hour)
        advance(form);
    else
        diagnostics.report("The server did not accept an hour of play reports");
}

void ReportUploader::advance(ReportForm& form) {
    const Instant next = cursor.hour().end;
    cursor.moveTo(next);
    // Not "hour 0": some zones put their clocks forward at midnight.
    if (next == startOfDay(next) || retryCount)
        checkDay(form, startOfDay(next, -1));
}

void ReportUploader::goBackTo(Instant instant) {
    // A reply names only its hour, and must not pass for the same hour of another day.
    writeReportsService.cancel();
    cursor.moveTo(instant);
}

void ReportUploader::checkDay(ReportForm& form, Instant day) {
    const auto request = form.count(day, properties.displaySerialID);
    if (!request)
        return;
    countService.send(
        properties.serviceLocationFor(request->endpoint), request->fields,
        [this, &form, day](const XmlElement& reply) { countResult(form, day, reply); },
        [this](const HttpFault&) { countFault(); });
}

void ReportUploader::countResult(ReportForm& form, Instant day, const XmlElement& reply) {
    const QString compareDate = reply["compareDate"].text().value_or("");
    if (!namesDay(compareDate, day)) {
        diagnostics.report("The server's play count is not for the day that was asked");
        return countFault();
    }
    retryCount = false;
    // The day has gained a play since it was counted. It is checked again once that is sent.
    if (cursor.hour().start < startOfDay(day, 1))
        return;

    const QString subject = "Reports For " + compareDate;
    const bool match = reply["match"].isTrue();
    const bool resent = resendingDay == day;
    if (!match && !resent) {
        resendingDay = day;
        log.writeLog(1104, subject + " Do Not Match - Resending");
        // Not 24 hours: the day may have 23 or 25, and the cursor may have moved on since.
        return goBackTo(day);
    }

    if (!diagnostics.attempt("A day's play reports cannot be backed up", [&] { form.backUp(day); }))
        return countFault();
    if (!resent)
        return log.writeLog(1107, subject + " Successfully Match Between Player and Server");
    resendingDay.reset();
    if (match)
        log.writeLog(1105, subject + " Have Been Fixed");
    else
        log.writeLog(1104, subject + " Still Do Not Match");
}

} // namespace signage
