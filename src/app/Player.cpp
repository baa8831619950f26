/*
 * Brings the player up in repeated passes. A pass opens the database, looks for an enrolment,
 * obtains the display info, builds the display services and finally the command services. Each
 * step tests what earlier ones left behind, so a later pass takes up the work where the last one
 * stopped. That progress lives in the flags of playerProperties and in the component pointers,
 * where null means not built yet.
 */
#include "app/Player.h"

#include "app/EnrolmentFile.h"
#include "commands/CommandService.h"
#include "commands/Server.h"
#include "core/VersionWriter.h"
#include "graphics/Stage.h"
#include "playback/BasicDisplayHandler.h"
#include "screen/DisplayObjects.h"
#include "services/BrightnessHandler.h"
#include "services/CheckInService.h"
#include "services/reporting/ReportingDatabaseORM.h"
#include "sync/LoadingServices.h"
#include "sync/MediaVerificationService.h"

namespace signage {

namespace {

bool isValidDisplayID(std::int32_t id) {
    return id != -1;
}

} // namespace

// The notifier and the alert callback given to displayInfoHandler capture this player. The
// notifier reaches commandSocket, a member constructed later, so it must not be called before
// construction is complete.
Player::Player(const Platform& platform, Settings settings, Stage& stage)
    : playerProperties(std::move(settings), platform.clock, platform.random),
      setAside(playerProperties.storage, platform.clock, platform.diagnostics, versionNumber()),
      database(platform, playerProperties), ipawsHandler(platform, playerProperties),
      displayInfoHandler(platform, database, playerProperties, completionNotifier(),
                         [this] { ipawsHandler.getIPAWS(); }),
      displayObjects(std::make_unique<DisplayObjects>(stage, platform.random)), platform(platform) {
    database.fontLibrary = &stage.context().fonts;
    playerProperties.fileDownloaded = [this](const QString& path) {
        setAside.fileDownloaded(path);
    };
}

// Defined here because the header only declares most component types, and a unique_ptr needs the
// complete type to delete its object.
Player::~Player() = default;

void Player::startup() {
    // An exception skips the rest of the pass but not the lines below, so the timer is still set
    // and the next pass can try again.
    platform.diagnostics.attempt("The start-up pass failed", [this] {
        database.start();
        obtainDisplayInfo();
        if (playerProperties.displayInfoComplete)
            startDisplay();
        // startDisplay raises offlineModeReady after it has built the handlers that startCommands
        // dereferences. While the player is offline this step waits for a later pass.
        if (playerProperties.offlineModeReady && playerProperties.playerOnline && !commandService)
            startCommands();
    });
    playerProperties.startupFailure = isStartupFailure();

    // While the dialog shows, it takes further passes to notice an enrolment and put it away.
    if (commandService && !enrolmentMissing)
        startupTimer.stop();
    else
        startupTimer.start();
    // Comes last, so that the listener sees the flags and components this pass has settled.
    if (onPass)
        onPass();
}

void Player::obtainDisplayInfo() {
    // The file is read only when the database holds no usable enrolment. One found there counts at
    // once, so the display info can be requested in the same pass.
    enrolmentMissing = !hasUsableEnrolment() && !checkForDisplayDetailsFile();
    if (!enrolmentMissing && !playerProperties.displayInfoComplete && !database.displayInfoValid())
        displayInfoHandler.getDisplayInfo();
}

bool Player::checkForDisplayDetailsFile() {
    const auto serialID = readEnrolmentFile(playerProperties.settings.externalStorageFolder);
    if (serialID)
        setSerialNumber(*serialID);
    return serialID.has_value();
}

void Player::startDisplay() {
    playerProperties.testLabelOneData = "Display Info Complete";
    // The flag is raised after the call, so a screen that failed to configure is tried again in
    // the next pass.
    if (!playerProperties.displayConfigured) {
        database.configureScreen(*displayObjects);
        playerProperties.displayConfigured = true;
    }
    if (!checkInService) {
        checkInService =
            std::make_unique<CheckInService>(platform, serialNumber(), playerProperties, database);
        checkInService->startService();
    }
    if (!brightnessHandler) {
        brightnessHandler = std::make_unique<BrightnessHandler>(
            platform, database, playerProperties,
            [this](double opacity) { displayObjects->changeBrightnessLevel(opacity); },
            completionNotifier());
    }
    // The reporting handler is built first, because the playback handler takes a reference to it.
    // A display type that plays no schedules stops here, with check-in and brightness already in
    // place.
    if (!playerHandler && playsSchedules()) {
        reportingHandler = std::make_unique<ReportingDatabaseORM>(
            platform, serialNumber(), playerProperties, database.logDatabase);
        playerHandler = std::make_unique<BasicDisplayHandler>(platform, database, *displayObjects,
                                                              playerProperties, ipawsHandler,
                                                              *reportingHandler, setAside);
        playerProperties.testLabelTwoData = "Player Handler Created";
        playerHandler->startDisplayHandler();
        // Raised after the display handler has started: it opens the way to startCommands and
        // tells followPlayer that playback has begun.
        playerProperties.offlineModeReady = true;
    }
}

void Player::startCommands() {
    if (!playsSchedules())
        return;
    // These two come before the command service, which is given references to both. If one of them
    // throws, commandService stays null and the next pass replaces whatever was made here.
    loadingServices = std::make_unique<LoadingServices>(platform, playerProperties, database);
    mediaVerificationService = std::make_unique<MediaVerificationService>(
        platform, playerProperties, database, completionNotifier());
    commandService = std::make_unique<CommandService>(
        platform, serialNumber(),
        CommandOwners{database, playerProperties, *loadingServices, displayInfoHandler,
                      *brightnessHandler, *reportingHandler, ipawsHandler,
                      *mediaVerificationService, *playerHandler});
    commandService->startService();
    // The socket may be older than this call, since a completion notice can create it. The command
    // service must exist by now, because the callback dereferences it.
    server().initialize([this](const Command& command) { commandService->addCommand(command); });
    mediaVerificationService->verifyLocalMedia();
    // A run that ended in a format or among its downloads took the rest of that work with it. The
    // screen is not to stay black until the delayed verification finds out.
    if (!playerProperties.firstStartup && mediaVerificationService->lacksMedia())
        playerProperties.verifyImmediately = true;
}

// The order of the two tests matters: forgetDisplayID runs only when the enrolment is unusable, so
// a working one is not made to forget its display ID. When a row is replaced by the same serial
// ID, no restart is requested; a different one goes through updateSerialNumber, which requests it.
void Player::setSerialNumber(const QString& serialID) {
    // A further row would never be read, so an unusable enrolment is replaced where it stands. The
    // rest of that row describes the old display, which is why a new identity needs a restart.
    const bool replacing = !hasUsableEnrolment() && database.forgetDisplayID();
    if (!replacing)
        database.setSerialNumber(serialID);
    else if (database.getSerialNumber() != serialID)
        updateSerialNumber(serialID);
    playerProperties.firstStartup = true;
}

void Player::updateSerialNumber(const QString& serialID) {
    // Stored before the flags go up, so an exception here requests no restart. The flags
    // themselves only ask; the fetch and the restart are left to whoever reads them.
    database.updateSerialNumber(serialID);
    playerProperties.flagRestartOnUpdate = true;
    playerProperties.displayUpdateInfoFlag = true;
}

Server& Player::server() {
    if (!commandSocket)
        commandSocket = std::make_unique<Server>(platform, playerProperties);
    return *commandSocket;
}

bool Player::hasUsableEnrolment() {
    // A serial ID alone is not enough: a display ID of -1 still makes the enrolment unusable.
    return database.getSerialNumber() && isValidDisplayID(toInt32(database.getDisplayID()));
}

bool Player::playsSchedules() {
    // A missing type equals neither name and counts as no. Then neither playback nor the command
    // service is built, and the start-up passes go on.
    const std::optional<QString> type = database.getPlayerType();
    return type == "basic" || type == "kav";
}

bool Player::isStartupFailure() const {
    return !playerProperties.databaseInitialized || !playerProperties.databaseReady ||
           !playerProperties.logDatabaseReady;
}

QString Player::serialNumber() {
    return database.getSerialNumber().value_or(QString());
}

CompletionNotifier Player::completionNotifier() {
    return [this](CommandTags tag) { server().notifyCommandProcessingComplete(tag); };
}

// Hands out functions instead of values, because the watchdog is constructed before either service
// exists; until then they report no time. The watchdog is the last member and so is destroyed
// before everything these functions read.
Watchdog::Subject Player::watchedSigns() {
    using Time = std::optional<Instant>;
    return {.lastCheckInSent =
                [this] { return checkInService ? checkInService->lastResponded : Time(); },
            .lastPollSent =
                [this] { return commandService ? commandService->lastResponded() : Time(); },
            .restartPlayer = [this] { database.restartPlayer(); }};
}

} // namespace signage
