#include "services/CheckInService.h"

#include "content/Database.h"
#include "core/DateTimeFormatter.h"
#include "core/Properties.h"
#include "core/Temperature.h"
#include "feeds/FeedWarehouse.h"

#include <cmath>

namespace signage {

using namespace DateTimeFormatter;

CheckInService::CheckInService(const Platform& platform, QString displaySerialID,
                               Properties& properties, Database& database)
    : lastResponded(platform.clock.now()), clock(platform.clock), diagnostics(platform.diagnostics),
      displaySerialID(std::move(displaySerialID)), playerProperties(properties),
      mainDatabase(database), checkInService(platform.http, SendRule::RefuseSecond),
      freezeAlert(platform.http, SendRule::Parallel) {}

void CheckInService::startService() {
    updateTimer.start();
    checkIn();
}

void CheckInService::checkIn() {
    versionWriter.outputVersionData();
    const Instant now = clock.now();
    if (now - lastSuccessfulServerPing > 60min)
        return;
    playerProperties.checkInStatus = true;
    lastResponded = now;

    const QString reason = judgeFreeze(now);
    restoreUnconfirmedReset(now);
    if (playerProperties.screenFroze)
        sendFreezeAlert(now, reason);

    const Endpoint endpoint = Endpoint::CHECK_IN_SERVICE;
    const QString url = connectionState.tryingSecure()
                            ? playerProperties.serviceLocations.ServiceLocationsSecure(endpoint)
                            : playerProperties.serviceLocationFor(endpoint);
    if (send(checkInService, url, checkInFields(now)))
        playerProperties.lastCheckInServiceAttempt = now;
}

Form CheckInService::checkInFields(Instant now) const {
    const Properties& state = playerProperties;
    Form form{{"displaySerialID", displaySerialID}, {"version", versionNumber()}};
    const auto addTime = [&](const char* name, std::optional<Instant> time,
                             QString (*format)(Instant) = getSQLDateTime) {
        if (time)
            form.emplace_back(name, format(*time));
    };

    for (int slot = 1; const auto& pixel : state.screenPixels)
        form.emplace_back('p' + QString::number(slot++), pixel ? QString::number(*pixel) : "");
    addTime("lastPixelChange", state.lastPixelChange, convertDateToSQL);
    addTime("lastScheduleVerify", state.lastSuccessfulVerify.get());
    form.emplace_back("currentTemp", temperatureText());
    addTime("lastPCTime", now);
    addTime("startupTime", state.startupTime);
    addTime("lastEndorsementPlayedTime", state.lastEndorsementPlayedTime);
    addTime("lastIPAWSPlayedTime", state.lastIPAWSPlayedTime);
    return form;
}

QString CheckInService::temperatureText() const {
    const QString unit = playerProperties.tempFormat.value_or("F");
    if (playerProperties.demoConditions) {
        const auto& rows = playerProperties.demoConditionData;
        const bool known = rows && !rows->empty() && rows->front().value;
        return "[Demo] " + (known ? *rows->front().value + "°" + unit : "N/A");
    }

    QString fahrenheit;
    if (mainDatabase.feedWarehouse) {
        diagnostics.attempt("The temperature cannot be read",
                            [&] { fahrenheit = mainDatabase.feedWarehouse->getCurrentTempF(); });
    }
    const double value = toNumber(fahrenheit);
    if (fahrenheit.trimmed().isEmpty() || std::isnan(value))
        return "[Live] N/A";
    return (unit == "C" ? numberText(toWholeCelsius(value)) : fahrenheit) + "°" + unit;
}

QString CheckInService::judgeFreeze(Instant now) {
    QString reason;
    const auto judge = [&](std::optional<Instant> stamp, Millis limit, const char* text) {
        if (stamp && now - *stamp > limit) {
            playerProperties.screenFroze = true;
            reason += text;
        }
    };

    if (!playerProperties.noAdvertisementsToPlay()) {
        playerProperties.screenFroze = false;
        judge(playerProperties.lastCheckForAdvertisement, 60s,
              "Last Check For Advertisement Playing Over 1 Minute; ");
    }
    judge(playerProperties.lastNoAdToPlay(), 10min,
          "Last Check For No Ad Playing Over 10 Minutes; ");
    return reason;
}

void CheckInService::restoreUnconfirmedReset(Instant now) {
    const std::optional<Instant>& beforeReset = playerProperties.lastVerifyBeforeSync;
    if (playerProperties.playerStatus == PlayerStatus::UNSTABLE && beforeReset &&
        beforeReset == playerProperties.lastSuccessfulVerify.get() && now - *beforeReset >= 3min)
        diagnostics.attempt("The backup cannot be restored", [&] { mainDatabase.restoreBackup(); });
}

void CheckInService::sendFreezeAlert(Instant now, const QString& reason) {
    const std::optional<Instant>& lastFlip = playerProperties.lastPixelChange;
    send(freezeAlert, playerProperties.serviceLocationFor(Endpoint::FREEZE_NOTIFICATION),
         {{"displaySerialID", displaySerialID},
          {"lastCheckIn", getLongDateText(now)},
          {"lastFlip", lastFlip ? getLongDateText(*lastFlip) : ""},
          {"reason", reason}});
}

bool CheckInService::send(FormRequest& request, const QString& url, const Form& form) {
    return request.send(
        url, form, [this](const XmlElement&) { sendResult(); },
        [this](const HttpFault& fault) { faultResult(fault); });
}

void CheckInService::sendResult() {
    playerProperties.pollStatusOnline = true;
    playerProperties.playerOnline = true;
    playerProperties.lastCheckinErrorMessage = "Service Online";
    lastSuccessfulServerPing = clock.now();
    mainDatabase.updateLastCheckin();
    connectionState.answered(clock.now());
}

void CheckInService::faultResult(const HttpFault& fault) {
    playerProperties.pollStatusOnline = false;
    playerProperties.playerOnline = false;
    playerProperties.checkInStatus = false;
    checkInService.cancel();
    if (fault.hasTransportCause()) {
        playerProperties.lastCheckinErrorMessage =
            "Status Code: " + QString::number(fault.status) + ' ' + fault.text;
    }
    connectionState.failed(clock.now());
}

} // namespace signage
