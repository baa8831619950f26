#pragma once

#include "feeds/FeedUpdateService.h"
#include "feeds/RSSUpdater.h"
#include "feeds/WeatherValues.h"
#include "platform/Platform.h"

namespace signage {

class LogDatabase;
class SqlConnection;

/// The live values that the screen and the play conditions show and test: the texts of custom feeds
/// and the weather. It keeps them current by itself, in memory; readers never wait.
class FeedWarehouse {
public:
    /// `reloadRSSFeed` is asked to register a feed that a reader wants and the store does not hold.
    FeedWarehouse(const Platform& platform, LogDatabase& log, Properties& properties,
                  SqlConnection& content, std::function<void(int feedID)> reloadRSSFeed);

    /// Starts the work: every ten seconds one due feed is fetched, and the weather is checked at
    /// every eleventh of those turns in which the stored content needs it.
    void startupWeatherWarehouse(const QString& location, const QString& radius);

    /// Registers a feed, due at once. A feed that is already held only takes the new address.
    void createNewRSSFeed(int feedID, const QString& url);

    /// The stories joined by `storySeparator`, or a text that tells the viewer why there are none.
    QString getRSSFeedData(int feedID);

    /// Moves on with every fetch, failed ones too. None for a feed that is not held.
    std::optional<Instant> getRSSFeedExpiration(int feedID) const;

    /// A weather value by its name, in any letter case.
    std::optional<QString> findValue(const QString& name) const { return weather.findValue(name); }

    /// The observed temperature in degrees Fahrenheit, or "NONE".
    QString getCurrentTempF() const { return findValue("CURRENTTEMP").value_or("NONE"); }

    /// The outcomes of a fetch. A failure keeps the previous text and tries again in two minutes.
    void saveRSSResult(int feedID, const QString& text);
    void updateFailedFeed(int feedID);

    WeatherValues weather;

private:
    void review();
    bool weatherNeeded();
    CustomRSS* findFeed(int feedID);

    const Clock& clock;
    LogDatabase& log;
    const Properties& properties;
    SqlConnection& content;
    std::function<void(int)> reloadRSSFeed;
    std::vector<CustomRSS> customFeeds;
    int weatherWaitCounter = 0;
    RSSUpdater rssUpdater;
    FeedUpdateService weatherService;
    Timer updateTimer;
};

} // namespace signage
