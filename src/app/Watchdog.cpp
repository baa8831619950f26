#include "app/Watchdog.h"

#include "core/DateTimeFormatter.h"
#include "core/Properties.h"
#include "platform/Files.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace signage {

namespace {

bool olderThan(Millis limit, std::optional<Instant> stamp, Instant now) {
    return stamp && now - *stamp > limit;
}

} // namespace

Watchdog::Watchdog(const Platform& platform, Properties& properties, Subject subject)
    : clock(platform.clock), diagnostics(platform.diagnostics), playerProperties(properties),
      subject(std::move(subject)) {
    watchDogTimer.start();
}

void Watchdog::updateWatchDogFile() {
    watchDogTimer.restart(60s);
    const Instant now = clock.now();
    const int stalePolls = countStalePolls(now);
    const char* freeze = findFreeze(now, stalePolls);

    const bool written =
        diagnostics.attempt("The status file cannot be written, so the freeze rules are off", [&] {
            replaceFile(playerProperties.settings.externalStorageFolder + "/playerStatus.txt",
                        DateTimeFormatter::getSQLiteDateTime(now).toUtf8() +
                            (freeze ? "\nfrozen" : "\nplaying"));
        });
    if (written)
        commandsProblem = stalePolls;
    if (written && freeze) {
        playerProperties.screenFroze = true;
        diagnostics.print(QString("The player is frozen and exits: ") + freeze);
        subject.restartPlayer();
        return;
    }
    diagnostics.attempt("The monitoring file cannot be written",
                        [this] { updateMonitoringFile(); });
}

int Watchdog::countStalePolls(Instant now) const {
    const std::optional<Instant> lastPoll = subject.lastPollSent();
    if (!playerProperties.playerOnline || !lastPoll)
        return commandsProblem;
    return olderThan(60min, lastPoll, now) ? commandsProblem + 1 : 0;
}

/// Null while the player is well.
const char* Watchdog::findFreeze(Instant now, int stalePolls) const {
    if (olderThan(5min, subject.lastCheckInSent(), now))
        return "no check-in has been sent for five minutes";
    if (olderThan(3min, playerProperties.currentDisplayHandlerTime, now))
        return "the display loop has stood still for three minutes";
    if (stalePolls >= 30)
        return "the command poll has stopped";
    return playerProperties.screenFroze ? "the check-in found the screen standing still" : nullptr;
}

void Watchdog::updateMonitoringFile() {
    const Properties& state = playerProperties;
    const QJsonObject report{{"displaySerialID", state.displaySerialID.get()},
                             {"displayID", state.displayID.get()},
                             {"displayAlias", state.displayAlias.get()},
                             {"playerMode", state.playerMode.get()},
                             {"currentMediaIDPlaying", state.currentMediaIDPlaying},
                             {"timeStamp", qint64{toEpochMillis(clock.now())}}};
    replaceFile(state.getNewFileLocation("playerMonitoring.txt"),
                QJsonDocument(report).toJson(QJsonDocument::Compact));
}

} // namespace signage
