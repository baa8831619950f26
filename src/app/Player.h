#pragma once

#include "app/Watchdog.h"
#include "content/Database.h"
#include "core/Properties.h"
#include "playback/SetAsideMedia.h"
#include "services/DisplayInfoHandler.h"
#include "services/IPAWSHandler.h"

namespace signage {

class BasicDisplayHandler;
class BrightnessHandler;
class CheckInService;
class CommandService;
class DisplayObjects;
class LoadingServices;
class MediaVerificationService;
class ReportingDatabaseORM;
class Server;
class Stage;

/// Owns every component of one run, and builds each as soon as it can work: after the enrolment,
/// the display info, the start of the display loop and the first answered check-in. The watchdog
/// runs from construction.
class Player {
public:
    /// The stage must outlive the player.
    Player(const Platform& platform, Settings settings, Stage& stage);
    ~Player();

    /// One start-up pass. Passes repeat every second until the display is enrolled and everything
    /// has been built; a failure is reported, and the next pass tries again.
    void startup();

    /// Enrols the display. An enrolment that is usable already stays in force.
    void setSerialNumber(const QString& serialID);

    /// Gives an enrolled display another identity: it fetches that display's info, then restarts.
    void updateSerialNumber(const QString& serialID);

    /// The latest pass found no usable enrolment.
    bool awaitsEnrolment() const { return enrolmentMissing; }

    /// The local command socket, which listens from its first use.
    Server& server();

    /// Runs after every pass.
    std::function<void()> onPass;

    // Each member may rely on those above it, which outlive it.
    Properties playerProperties;
    SetAsideMedia setAside;
    Database database;
    IPAWSHandler ipawsHandler;
    DisplayInfoHandler displayInfoHandler;
    const std::unique_ptr<DisplayObjects> displayObjects;
    std::unique_ptr<CheckInService> checkInService;
    std::unique_ptr<BrightnessHandler> brightnessHandler;
    std::unique_ptr<ReportingDatabaseORM> reportingHandler;
    std::unique_ptr<BasicDisplayHandler> playerHandler;
    std::unique_ptr<LoadingServices> loadingServices;
    std::unique_ptr<MediaVerificationService> mediaVerificationService;
    std::unique_ptr<CommandService> commandService;

private:
    void obtainDisplayInfo();
    bool checkForDisplayDetailsFile();
    void startDisplay();
    void startCommands();
    bool hasUsableEnrolment();
    bool playsSchedules();
    bool isStartupFailure() const;
    QString serialNumber();
    CompletionNotifier completionNotifier();
    Watchdog::Subject watchedSigns();

    const Platform platform;
    bool enrolmentMissing = false;
    std::unique_ptr<Server> commandSocket;
    Timer startupTimer{platform.clock, 1s, [this] { startup(); }};
    Watchdog watchdog{platform, playerProperties, watchedSigns()};
};

} // namespace signage
