#pragma once

#include "core/VersionWriter.h"
#include "platform/FormRequest.h"
#include "platform/Platform.h"
#include "services/ConnectionState.h"

namespace signage {

class Database;

/// Tells the server once a minute that the player is alive and what it shows. The answers decide
/// whether the player is online and which scheme it uses. It also raises the freeze alert, and
/// restores the content backup when a reset has stayed unconfirmed.
class CheckInService {
public:
    CheckInService(const Platform& platform, QString displaySerialID, Properties& properties,
                   Database& database);

    /// Checks in now and every minute from now.
    void startService();

    /// Sends nothing once the last answer is over an hour old, so that the watchdog restarts the
    /// player.
    void checkIn();

    /// When the latest check-in was sent.
    Instant lastResponded;

private:
    Form checkInFields(Instant now) const;
    QString temperatureText() const;
    QString judgeFreeze(Instant now);
    void restoreUnconfirmedReset(Instant now);
    void sendFreezeAlert(Instant now, const QString& reason);
    bool send(FormRequest& request, const QString& url, const Form& form);
    void sendResult();
    void faultResult(const HttpFault& fault);

    Clock& clock;
    Diagnostics& diagnostics;
    const QString displaySerialID;
    Properties& playerProperties;
    Database& mainDatabase;
    VersionWriter versionWriter{playerProperties, diagnostics};
    ConnectionState connectionState{playerProperties};
    FormRequest checkInService;
    FormRequest freezeAlert;
    Instant lastSuccessfulServerPing = lastResponded;
    Timer updateTimer{clock, 60s, [this] { checkIn(); }};
};

} // namespace signage
