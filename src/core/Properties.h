#pragma once

#include "core/MediaLoadInformation.h"
#include "core/Normalised.h"
#include "core/Observed.h"
#include "core/ServiceLocations.h"
#include "core/StorageFolder.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"
#include "platform/SqlValue.h"

#include <algorithm>
#include <array>
#include <deque>

namespace signage {

class Clock;
class Random;
struct CurrentPie;
struct PlayGroup;

/// One named value of the display's surroundings, as the server sent it.
struct ConditionEntry {
    std::optional<QString> conditionID;
    std::optional<QString> name;
    std::optional<QString> value;
};

/// The state that the components of one player share. It touches no file, database or network.
class Properties {
    static int atMost200(int size) { return std::min(size, 200); }
    static int oneToFive(int amount) { return std::clamp(amount, 1, 5); }
    static int notNegative(int sharpness) { return std::max(sharpness, 0); }

public:
    Properties(Settings settings, const Clock& clock, Random& random);

    /// A relative name is taken inside private storage; an absolute path comes back unchanged.
    QString getNewFileLocation(const QString& name) const { return storage.resolve(name); }

    /// The operation's address in the connection state of this moment.
    QString serviceLocationFor(Endpoint endpoint) const {
        return serviceLocations.serviceLocationFor(availableConnection, endpoint);
    }

    const Settings settings;
    const StorageFolder storage{settings.storageFolder};
    const ServiceLocations serviceLocations{settings.serverHost};

    /// Announces the changes of every `Observed` member.
    PropertyChangeSignal propertyChange;

    // Identity and enrolment
    Observed<QString> displaySerialID{propertyChange, "displaySerialID"};
    Observed<double> displayID{propertyChange, "displayID", -1};
    Observed<QString> displayAlias{propertyChange, "displayAlias"};
    double companyID = 0;
    /// This run enrolled the display.
    bool firstStartup = false;

    // Readiness and status
    Observed<bool> databaseInitialized{propertyChange, "databaseInitialized"};
    Observed<bool> databaseReady{propertyChange, "databaseReady"};
    Observed<bool> databaseQuery{propertyChange, "databaseQuery"};
    Observed<bool> logDatabaseReady{propertyChange, "logDatabaseReady"};
    Observed<bool> ipawsDatabaseReady{propertyChange, "ipawsDatabaseReady"};
    Observed<bool> playerAuthenticated{propertyChange, "playerAuthenticated"};
    Observed<bool> displayInfoComplete{propertyChange, "displayInfoComplete"};
    bool displayConfigured = false;
    /// The display loop has been started.
    Observed<bool> offlineModeReady{propertyChange, "offlineModeReady"};
    bool startupFailure = false;
    /// The latest check-in was answered.
    Observed<bool> playerOnline{propertyChange, "playerOnline"};
    Observed<bool> checkInStatus{propertyChange, "checkInStatus"};
    Observed<bool> pollStatusOnline{propertyChange, "pollStatusOnline"};
    Observed<bool> commandsStatus{propertyChange, "commandsStatus"};
    Observed<bool> exportingReport{propertyChange, "exportingReport"};
    Observed<bool> videoStatus{propertyChange, "videoStatus"};
    Observed<QString> lastCheckinErrorMessage{propertyChange, "lastCheckinErrorMessage", "none"};
    Observed<std::optional<Instant>> lastCheckInServiceAttempt{propertyChange,
                                                               "lastCheckInServiceAttempt"};
    std::optional<QString> testLabelOneData;
    std::optional<QString> testLabelTwoData;

    // Connection
    Observed<SecureStatus> availableConnection{propertyChange, "availableConnection",
                                               SecureStatus::UNKNOWN};
    bool forceSecureConnection = false;
    bool forceUnsecureConnection = false;

    // Display settings, mirrored from the display info
    Observed<QString> playerMode{propertyChange, "playerMode", "actual"};
    std::optional<QString> scheduleType;
    bool reporting = false;
    int sendHourlyReport = 0;
    /// The five delays are in milliseconds.
    double commandsDelay = 2000;
    double brightnessDelay = 900'000;
    double reportingDelay = 600'000;
    double displayInfoDelay = 3'600'000;
    double checkInDelay = 120'000;
    int throttleMultiplier = 1;
    Observed<std::optional<QString>> zip{propertyChange, "zip"};
    double forceLat = notANumber;
    double forceLon = notANumber;
    std::optional<QString> timeFormat;
    std::optional<QString> dateFormat;
    std::optional<QString> tempFormat;
    /// Temperatures come from `demoConditionData`, not from the weather.
    bool demoConditions = false;
    bool endorsement = false;
    /// Both in seconds.
    double endorsementPlayLength = notANumber;
    double endorsementDelay = notANumber;
    bool endorsementHourly = false;
    bool verifySchedule = false;
    bool notifyLoaded = false;
    bool ipawsEnabled = false;
    /// Minutes between public alerts; 0 puts them at the end of the rotation.
    int ipawsDelay = 0;
    int ipawsScrollMethod = 1;
    int ipawsHScrollSpeed = 0;
    int ipawsHFontSize = 0;
    bool lightSensor = false;
    bool holdFullVideo = true;
    bool scheduleCatchUp = false;
    /// A fraction: the most that catching up may cut from an item.
    double maxCatchUpPercent = 0;
    bool alwaysOnTop = true;
    bool fullScreen = false;
    bool lcd = false;
    bool virtualMode = false;
    /// In minutes.
    int feedRefreshDelay = 0;
    Normalised<int, atMost200> maxAntiAliasingFontSize{0};
    Normalised<int, oneToFive> antiAliasingAmount{0};
    Normalised<int, notNegative> fontSharpness{0};
    int rotation = 0;

    // Requests: one component raises a flag, another clears it and does the work
    bool verifyImmediately = false;
    bool scheduleRestart = false;
    bool syncSchedule = false;
    bool displayUpdateInfoFlag = false;
    bool updatePies = false;
    bool flagVerifySchedule = false;
    /// Never cleared: the restart ends the run.
    bool flagRestartOnUpdate = false;
    bool inturruptSchedule = false;
    bool seekToConditional = false;

    // Marks for diagnosis, on which nothing acts
    bool scheduledUpdate = false;
    bool forceFeedUpdateFlag = false;
    bool nightlyRestart = false;
    bool firstTimeSignInFlag = false;
    bool missingMedia = false;

    // What is on screen, and the signs of a frozen player
    std::optional<Instant> currentDisplayHandlerTime;
    int currentMediaIDPlaying = 0;
    int currentMediaPackagePlaying = 0;
    int currentSchedulePlaying = 0;
    /// In seconds.
    double currentMediaPlayLength = notANumber;
    std::optional<QString> lastMediaTypePlayed;
    std::optional<Instant> lastCheckForAdvertisement;
    std::optional<Instant> lastPixelChange;
    /// 24-bit RGB values.
    std::array<std::optional<std::uint32_t>, 5> screenPixels;
    std::optional<Instant> lastEndorsementPlayedTime;
    std::optional<Instant> lastIPAWSPlayedTime;
    bool screenFroze = false;
    const Instant startupTime;
    /// From 1 to 59, drawn anew for every run so that a network's players spread their requests.
    const int communicationMinute;

    bool noAdvertisementsToPlay() const { return nothingToPlay; }
    /// When there was last found to be nothing to play; none while there is something.
    std::optional<Instant> lastNoAdToPlay() const { return nothingToPlayStamp; }
    void setNoAdvertisementsToPlay(bool nothing);

    // Verification
    PlayerStatus playerStatus = PlayerStatus::STABLE;
    Observed<std::optional<Instant>> lastSuccessfulVerify{propertyChange, "lastSuccessfulVerify"};
    std::optional<Instant> lastVerifyBeforeSync;
    /// Declares the content stable, and verified at this moment.
    void markVerified();

    // Held for other components. The pointers own nothing.
    std::optional<std::vector<ConditionEntry>> demoConditionData;
    /// In degrees Fahrenheit.
    double currentTemp = 0;
    Observed<const CurrentPie*> currentPie{propertyChange, "currentPie"};
    Observed<const std::deque<PlayGroup>*> KAVPlayGroups{propertyChange, "KAVPlayGroups"};
    Observed<std::optional<QString>> kavPiePlaying{propertyChange, "kavPiePlaying"};
    Observed<std::shared_ptr<MediaLoadInformation>> mediaLoadInformation{
        propertyChange, "mediaLoadInformation", std::make_shared<MediaLoadInformation>()};
    /// A copy of the stored public alerts.
    Observed<std::shared_ptr<SqlRows>> ipaws{propertyChange, "ipaws", std::make_shared<SqlRows>()};
    bool runtimeDoodle = true;
    bool smartAnimations = true;
    Observed<int> doodleScreenRefreshCount{propertyChange, "doodleScreenRefreshCount"};
    /// Takes the new enrolment key. Empty until the shell installs it.
    std::function<void(const QString& key)> reRegisterPlayer;
    /// Takes the absolute path of each file that a download has just completed.
    std::function<void(const QString& path)> fileDownloaded;

private:
    const Clock& clock;
    bool nothingToPlay = true;
    std::optional<Instant> nothingToPlayStamp;
};

} // namespace signage
