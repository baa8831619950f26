#pragma once

#include "content/ConditionDataService.h"
#include "content/DisplayConfiguration.h"
#include "schedule/PackageSelector.h"
#include "schedule/PieStore.h"
#include "schedule/PieWarehouse.h"
#include "store/BrightnessTables.h"
#include "store/ContentLists.h"
#include "store/ContentMaintenance.h"
#include "store/DisplayIdentity.h"
#include "store/LogDatabase.h"

namespace signage {

class DisplayObjects;
class FeedWarehouse;
class FontLibrary;

/// The content store: a thin front over "playerDB.db" and the units that work on it, each of which
/// documents its own operations. A failed statement raises `SqlError` to the caller.
class Database {
    const Platform platform;
    Properties& playerProperties;

public:
    /// Opens the event log, but not yet the content database.
    Database(const Platform& platform, Properties& properties);
    ~Database();

    LogDatabase logDatabase;

    /// For the components that need nothing else of the store.
    SqlConnection connection;

    /// None until the set-up has succeeded.
    std::unique_ptr<PieWarehouse> pieWarehouse;

    /// Null until a display info has been found valid or stored.
    std::unique_ptr<FeedWarehouse> feedWarehouse;

    /// Receives the anti-aliasing tables; null for a store without a screen.
    FontLibrary* fontLibrary = nullptr;

    /// Opens the file and sets it up, unless that has been done. A file that cannot be opened
    /// raises; a set-up that fails is reported. Either is tried again by the next call.
    void start();

    /// Gives no rows, and runs nothing, while a restore is under way.
    SqlRows query(std::string_view statement, const SqlValues& values = {});

    // Identity
    std::optional<QString> getSerialNumber() { return identity.getSerialNumber(); }
    void setSerialNumber(const QString& serialID) { identity.setSerialNumber(serialID); }
    void updateSerialNumber(const QString& serialID) { identity.updateSerialNumber(serialID); }
    double getDisplayID() { return identity.getDisplayID(); }
    bool forgetDisplayID() { return identity.forgetDisplayID(); }

    // Display configuration. The first display info to come into force builds the feed store.
    bool displayInfoValid() { return configuration.displayInfoValid(); }
    void setDisplayInfo(const DisplayInfo& info) { configuration.setDisplayInfo(info); }
    void RefreshAntiAliasingSettings();
    /// A failure is reported, not raised.
    void ReloadRSSFeed(int feedID);

    // Screen
    /// Gives the layers the feed store and the shared state, and the display's size and place.
    void configureScreen(DisplayObjects& displayObjects);
    /// The stored schedule type, such as "basic" or "kav".
    std::optional<QString> getPlayerType();

    // Brightness
    void updateBrightnessSchedule(const std::vector<BrightnessPoint>& schedule) {
        brightness.updateBrightnessSchedule(schedule);
    }
    double getCurrentBrightness() { return brightness.getCurrentBrightness(); }
    void updateDisplayLuxChart(const std::vector<LuxPoint>& chart) {
        brightness.updateDisplayLuxChart(chart);
    }

    // Selection. Neither of the first two raises.
    /// The next package to play, by the pies on a "kav" display; none when there is nothing.
    std::optional<MediaPackage> returnNextBasicAdvertisement2();
    /// True at the end of a rotation, and while the group "tarvine" plays.
    bool CheckEOL();
    /// Whether the schedules, gone round, would bring a media that `shows` accepts now, on a
    /// "kav" display through the play groups that the pies can choose. False where they cannot be
    /// read.
    bool scheduleOffers(const MediaTest& shows);
    void updateConditionData() { conditionData.updateConditionData(); }

    // Pies
    void saveBasePie(const BasePie& pie) { pieStore.saveBasePie(pie); }
    void saveTransitoryPies(const std::vector<TransitoryPie>& pies) {
        pieStore.saveTransitoryPies(pies);
    }
    BasePie getBasePie() const { return pieStore.getBasePie(); }
    std::vector<TransitoryPie> getTransitoryPies() const { return pieStore.getTransitoryPies(); }
    std::optional<TransitoryPie> getAvailableTransitoryPie() const {
        return pieStore.getAvailableTransitoryPie();
    }
    Instant getNextTransPieToPlay() const { return pieStore.getNextTransPieToPlay(); }
    std::vector<int> getAllAvailableSponsors(const QString& type) const {
        return pieStore.getAllAvailableSponsors(type);
    }
    int getCountOfCurrentType(const QString& type) const {
        return pieStore.getCountOfCurrentType(type);
    }
    int getSponsorCountOfCurrentType(const QString& type) const {
        return pieStore.getSponsorCountOfCurrentType(type);
    }

    // Lists for the verification
    SqlRows getCurrentSchedule() { return lists.getCurrentSchedule(); }
    QSet<QString> getSavedMediaList() { return lists.getSavedMediaList(); }
    QString getMediaList() { return lists.getMediaList(); }
    bool verifyMediaFiles() { return lists.verifyMediaFiles(); }
    std::vector<Media> getAllLocalMedia() { return lists.getAllLocalMedia(); }
    std::vector<Media> getAllLocalDoodleMedia() { return lists.getAllLocalDoodleMedia(); }

    // Maintenance
    void resetPlayer() { maintenance.resetPlayer(); }
    void restoreBackup() { maintenance.restoreBackup(); }
    void Format(const QString& kind) { maintenance.Format(kind); }

    /// Stamps the display info with the present time. A failure is reported, not raised.
    void updateLastCheckin();

    /// Ends the process at once; the supervisor starts it again.
    void restartPlayer() { platform.process.exit(0); }

private:
    void setUp();
    void onDisplayInfoApplied();
    std::optional<QString> findFeedValue(const QString& name) const;

    bool setUpComplete = false;
    DisplayIdentity identity{connection, playerProperties};
    DisplayConfiguration configuration{platform, connection, playerProperties, logDatabase,
                                       [this] { onDisplayInfoApplied(); }};
    BrightnessTables brightness{connection, platform.clock};
    ContentLists lists{connection, playerProperties, logDatabase};
    ContentMaintenance maintenance{connection, playerProperties, logDatabase};
    ConditionDataService conditionData{platform, playerProperties};
    PieStore pieStore{connection, platform.clock};
    PackageSelector selector{platform, playerProperties, connection, logDatabase,
                             [this](const QString& name) { return findFeedValue(name); }};
};

} // namespace signage
