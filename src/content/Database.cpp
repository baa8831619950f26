#include "content/Database.h"

#include "content/AntiAliasingSettings.h"
#include "content/ScreenConfiguration.h"
#include "content/StoredFeeds.h"
#include "core/Properties.h"
#include "feeds/FeedWarehouse.h"
#include "platform/SqlTable.h"
#include "screen/DisplayObjects.h"
#include "store/ContentSchema.h"

namespace signage {

Database::Database(const Platform& platform, Properties& properties)
    : platform(platform), playerProperties(properties), logDatabase(platform, properties) {
    connection.onActivity = [&properties](bool running) { properties.databaseQuery = running; };
    logDatabase.start();
    playerProperties.kavPiePlaying = "none";
}

Database::~Database() = default;

void Database::start() {
    if (setUpComplete)
        return;
    if (!connection.isOpen())
        connection.open(playerProperties.getNewFileLocation(StorageFolder::contentDatabase));
    setUpComplete =
        platform.diagnostics.attempt("The content database cannot be set up", [this] { setUp(); });
}

void Database::setUp() {
    playerProperties.databaseInitialized = true;
    if (!playerProperties.databaseReady) {
        ensureContentSchema(connection, logDatabase);
        // Nothing reads this log, so a full disk must not stop the start here.
        platform.diagnostics.attempt("The start cannot be logged",
                                     [this] { writeStartupLog(connection, platform.clock.now()); });
        playerProperties.databaseReady = true;
    }
    pieWarehouse = std::make_unique<PieWarehouse>(platform, playerProperties, pieStore);
}

SqlRows Database::query(std::string_view statement, const SqlValues& values) {
    return maintenance.lockedByRestoreService() ? SqlRows() : connection.query(statement, values);
}

void Database::onDisplayInfoApplied() {
    RefreshAntiAliasingSettings();
    if (feedWarehouse)
        return;
    feedWarehouse =
        std::make_unique<FeedWarehouse>(platform, logDatabase, playerProperties, connection,
                                        [this](int feedID) { ReloadRSSFeed(feedID); });
    platform.diagnostics.attempt("The stored feeds cannot be registered", [this] {
        startFeeds(*feedWarehouse, playerProperties, connection);
    });
}

void Database::RefreshAntiAliasingSettings() {
    if (fontLibrary)
        registerAntiAliasingTables(playerProperties, *fontLibrary);
}

void Database::ReloadRSSFeed(int feedID) {
    if (feedWarehouse) {
        platform.diagnostics.attempt("A feed cannot be registered",
                                     [&] { reloadFeed(*feedWarehouse, feedID, connection); });
    }
}

std::optional<MediaPackage> Database::returnNextBasicAdvertisement2() {
    if (playerProperties.scheduleType != QStringView(u"kav"))
        return selector.getNextBasicAd();
    return pieWarehouse ? selector.getNextKAVAd(*pieWarehouse) : std::nullopt;
}

bool Database::scheduleOffers(const MediaTest& shows) {
    if (playerProperties.scheduleType != QStringView(u"kav"))
        return selector.offers(nullptr, shows);
    return pieWarehouse && selector.offers(pieWarehouse.get(), shows);
}

bool Database::CheckEOL() {
    return (pieWarehouse && pieWarehouse->currentGroupType == u"tarvine") ||
           selector.rotationUsedUp();
}

std::optional<QString> Database::findFeedValue(const QString& name) const {
    return feedWarehouse ? feedWarehouse->findValue(name) : std::nullopt;
}

void Database::configureScreen(DisplayObjects& displayObjects) {
    displayObjects.initializeDatabaseAndProperties([this] { return feedWarehouse.get(); },
                                                   playerProperties);
    applyDisplayGeometry(connection, playerProperties.fullScreen, displayObjects,
                         platform.diagnostics);
}

std::optional<QString> Database::getPlayerType() {
    return storedScheduleType(connection);
}

void Database::updateLastCheckin() {
    platform.diagnostics.attempt("The check-in cannot be stamped", [this] {
        updateRows(connection, "displayInfo", {{"lastCheckIn", platform.clock.now()}});
    });
}

} // namespace signage
