#pragma once

#include "platform/Numbers.h"

#include <optional>

namespace signage {

/// The server's settings record for this display. Each member starts at what holds when the server
/// leaves it out; for a real, NaN means no value.
struct DisplayInfo {
    double displayID = notANumber;
    double displayWidth = notANumber;
    double displayHeight = notANumber;
    std::optional<QString> displayAlias = "Quorvane";
    std::optional<QString> playerType;
    double offsetX = notANumber;
    double offsetY = notANumber;
    std::optional<QString> virtualMode;
    /// The five delays are in seconds.
    double commandsDelay = notANumber;
    double brightnessDelay = notANumber;
    double reportingDelay = notANumber;
    double displayInfoDelay = notANumber;
    double checkInDelay = notANumber;
    double reporting = notANumber;
    std::optional<QString> playerMode;
    double company = notANumber;
    std::optional<QString> leaseExpiration;
    std::optional<QString> zip = "0";
    QString timeFormat = "hh:mm a";
    QString dateFormat = "MM:dd:yyyy";
    QString tempFormat = "F";
    int endorsement = 0;
    double endorsementPlayLength = 10;
    double endorsementDelay = 600;
    double endorsementHourly = notANumber;
    double verifySchedule = notANumber;
    double notifyLoaded = notANumber;
    double demoConditions = notANumber;
    int ipawsScrollMethod = 0;
    int ipawsDelay = 0;
    int lightSensor = 0;
    double lat = 0;
    double lon = 0;
    int holdFullVideo = 0;
    int scheduleCatchUp = 0;
    double maxCatchUpPercent = notANumber;
    bool alwaysOnTop = false;
    int fullScreen = 0;
    int lcd = 0;
    /// 1 forces https and 2 forces http.
    int forceSecureConnection = 0;
    int ipawsHScrollSpeed = 0;
    int ipawsHFontSize = 0;
    int feedRefreshDelay = 10;
    int sendHourlyReport = 0;
    int throttleMultiplier = 1;
    int maxAntiAliasingFontSize = 200;
    int antiAliasingAmount = 1;
    int fontSharpness = 0;
    int rotation = 0;
    bool ipawsEnabled = false;
};

} // namespace signage
