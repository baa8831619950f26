/*
 * Maps request paths to functions that read the form, consult or change the server's content,
 * commands or ledger, and return the reply's markup. They share one signature so that a single
 * table can hold them; templates adapt the plain content writers and the two ledger checks to it.
 * Enrolment sets the serial number that later display checks compare with, a poll empties the
 * command queue, and uploads fill the ledger that the count checks read. Nothing here locks, so
 * one operation must finish before the next starts.
 */
#include "standin/Operations.h"

#include "standin/Replies.h"

#include <QHash>
#include <QSet>

#include <utility>

namespace signage::standin {

namespace {

QString status(bool successful) {
    return elements({{"status", successful ? "successful" : "failed"}});
}

bool isOurDisplay(const ContentServer& server, const Request& request) {
    return request.field("displaySerialID") == server.content.serialID;
}

QString acknowledge(ContentServer&, const Request&) {
    return status(true);
}

// The writer is a template argument, so each one yields a plain function whose address fits the
// table; a lambda that captured the writer would not.
template <QString (*write)(const Content&)>
QString fromContent(ContentServer& server, const Request&) {
    return write(server.content);
}

QString enrol(ContentServer& server, const Request& request) {
    Content& content = server.content;
    // An unknown key leaves the current serial number in place. A known one stays in the map, so
    // enrolling with it again succeeds.
    if (!content.enrolmentKeys.contains(request.field("key")))
        return status(false);
    content.serialID = content.enrolmentKeys.value(request.field("key"));
    return status(true) + elements({{"displaySerialID", content.serialID}});
}

QString reRegister(ContentServer& server, const Request& request) {
    // The sync key alone is not enough: `enrol` still demands a known "key".
    return request.field("synckey") == server.content.syncKey ? enrol(server, request)
                                                              : status(false);
}

QString displayInfo(ContentServer& server, const Request& request) {
    const QString display = wrap("display", elements(server.content.display));
    // Another display gets an empty "displays" element, not a failed status.
    return wrap("displays", isOurDisplay(server, request) ? display : QString());
}

QString takeCommands(ContentServer& server, const Request&) {
    QString records;
    // The queue is swapped for an empty one before the loop, so each command is handed out once
    // and a second poll gets an empty "commands" element.
    for (const Command& command : std::exchange(server.commands, {})) {
        records += wrap("command", elements({{"category", command.category},
                                             {"request", command.request},
                                             {"referenceID", command.referenceID}}));
    }
    return wrap("commands", records);
}

QString master(ContentServer& server, const Request& request) {
    // The request's host includes its port, so the file addresses lead back to the server that was
    // asked. They use http whatever the request's scheme.
    return masterReply(server.content, "http://" + request.host);
}

QString countSchedules(ContentServer& server, const Request&) {
    return elements({{"count", static_cast<int>(server.content.schedules.size())}});
}

QString masterVerify(ContentServer& server, const Request& request) {
    return elements({{"status", isOurDisplay(server, request) ? "passed" : "failed"}});
}

QString verifyMedia(ContentServer& server, const Request& request) {
    QSet<QString> ours;
    // Media 7 with the update time "2024-01-01 08:00:00" becomes "7,2024/01/01 08:00:00", the form
    // in which the player's entries are compared.
    for (const Media* media : server.content.placedMedia())
        ours.insert(QString("%1,%2").arg(media->id).arg(media->lastUpdated).replace('-', '/'));
    const QStringList theirs = request.field("data").split('|', Qt::SkipEmptyParts);
    // As sets, the lists match whatever their order or repeats, but one missing, surplus or
    // outdated entry gives 0. An empty list matches when no media is placed.
    return elements({{"matches", ours == QSet(theirs.begin(), theirs.end()) ? 1 : 0}});
}

QString weather(ContentServer& server, const Request& request) {
    return weatherReply(server.content, request.field("categories"));
}

QString uploadReply(bool accepted, const Request& request) {
    // The hour goes back as the text that came in, even when the upload is refused.
    return status(accepted) + elements({{"reportHour", request.field("hour")}});
}

QString uploadPlays(ContentServer& server, const Request& request) {
    // The start text is the ledger's key as it stands, so an upload replaces an earlier one only
    // if it sends exactly the same text.
    return uploadReply(
        server.ledger.enterPlays(request.field("startDateTime"), request.field("data")), request);
}

QString uploadTallies(ContentServer& server, const Request& request) {
    return uploadReply(
        server.ledger.enterTallies(request.field("hour").toInt(), request.field("data")), request);
}

template <Ledger::DayCheck (Ledger::*compare)(QDate, int)>
QString checkDay(ContentServer& server, const Request& request) {
    // Takes a date such as "2024-3-5"; the reply gives it back padded, as "2024-03-05". The ledger
    // also notes the check, so asking twice leaves two entries.
    const Ledger::DayCheck check = (server.ledger.*compare)(
        QDate::fromString(request.field("date"), "yyyy-M-d"), request.field("localCount").toInt());
    return elements({{"match", check.matched()},
                     {"count", check.serverCount},
                     {"compareDate", check.date.toString(Qt::ISODate)}});
}

} // namespace

Operation operationAt(const QString& path) {
    static const QHash<QString, Operation> operations{
        {"/php/dravo/registerPlayer.php", enrol},
        {"/php/dravo/reRegisterPlayer.php", reRegister},
        {"/php/dravo/release/v4/getDisplayInfo_v4-0-0.php", displayInfo},
        {"/php/dravo/getCommands.php", takeCommands},

        {"/php/dravo/checkIn.php", acknowledge},
        {"/php/dravo/failureAlert.php", acknowledge},
        {"/php/dravo/notifyDisplayInvalid.php", acknowledge},
        {"/php/dravo/reportError.php", acknowledge},
        {"/php/dravo/reportNotification.php", acknowledge},

        {"/php/dravo/release/v4/masterGetSchedule_v4-0-2.php", master},
        {"/php/dravo/release/v4/newGetBasicSchedule_v4-0-0.php", fromContent<scheduleListReply>},
        {"/php/KAV/newGetBasicSchedule.php", fromContent<scheduleListReply>},
        {"/php/dravo/getDemoSchedule.php", fromContent<scheduleListReply>},
        {"/php/dravo/getTestingSchedule.php", fromContent<scheduleListReply>},
        {"/php/dravo/release/v4/getNumActiveSchedules_v4-0-0.php", countSchedules},
        {"/php/dravo/release/v4/masterVerify_v4-0-0.php", masterVerify},
        {"/php/dravo/release/v4/verifyMedia_v4-0-0.php", verifyMedia},

        {"/php/dravo/getPies.php", fromContent<piesReply>},
        {"/php/dravo/getConditionData.php", fromContent<conditionDataReply>},
        {"/php/dravo/getIPAWS.php", fromContent<alertsReply>},
        {"/php/dravo/android/getBrightness.php", fromContent<brightnessReply>},
        {"/php/dravo/getWeather.php", weather},

        {"/php/dravo/release/sendUncompressedReports_v1-0-0.php", uploadPlays},
        {"/php/dravo/sendCompressedReports.php", uploadTallies},
        {"/php/dravo/getReportingCount.php", checkDay<&Ledger::checkPlays>},
        {"/php/dravo/getCompressedReportingCount.php", checkDay<&Ledger::checkTallies>},
    };
    // The whole path must match, unlike the keys of `faults`, which go by the path's end. For an
    // unlisted path `value()` gives a default pointer, which is null.
    return operations.value(path);
}

} // namespace signage::standin
