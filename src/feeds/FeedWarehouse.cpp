/*
 * Keeps the custom feeds in a list and, on the turns of a timer, starts at most one feed fetch and
 * now and then a weather request. A fetch ends in saveRSSResult or updateFailedFeed, which look
 * the feed up by its ID and set its next due time. Readers get what is held at that moment.
 */
#include "feeds/FeedWarehouse.h"

#include "core/Properties.h"
#include "store/LogDatabase.h"

namespace signage {

namespace {

constexpr int noFeed = -1;
constexpr int turnsBetweenWeatherChecks = 10;

constexpr const char* weatherUsers[] = {
    "select count(*) as count from conditions",
    "select count(*) as count from doodleAssets where dynamicTextType in  ('temp', 'generalFeed')",
    "select count(*) as count from media where feedType in ('temp', 'time-temp', 'date-temp')",
};

} // namespace

// The callbacks hold `this`, so the object must stay where it was built. `weather` is declared
// before weatherService, which takes a reference to it; updateTimer is declared last and so is
// destroyed first.
FeedWarehouse::FeedWarehouse(const Platform& platform, LogDatabase& log, Properties& properties,
                             SqlConnection& content, std::function<void(int)> reloadRSSFeed)
    : weather(platform.clock, properties), clock(platform.clock), log(log), properties(properties),
      content(content), reloadRSSFeed(std::move(reloadRSSFeed)),
      rssUpdater(platform.http, platform.diagnostics,
                 {std::bind_front(&FeedWarehouse::saveRSSResult, this),
                  std::bind_front(&FeedWarehouse::updateFailedFeed, this)}),
      weatherService(platform.http, properties, weather),
      updateTimer(platform.clock, 10s, [this] { review(); }) {}

void FeedWarehouse::startupWeatherWarehouse(const QString& location, const QString& radius) {
    weatherService.startService(location, radius);
    log.writeLog(1093, "Attempting to startup Weather Service");
    updateTimer.start();
}

void FeedWarehouse::createNewRSSFeed(int feedID, const QString& url) {
    // A held feed keeps its text and due time, so the new address is first used when the feed is
    // next due.
    if (CustomRSS* feed = findFeed(feedID))
        feed->url = url;
    else
        customFeeds.push_back({{"customfeed", ""}, feedID, url, clock.now()});
}

QString FeedWarehouse::getRSSFeedData(int feedID) {
    if (feedID != noFeed) {
        if (const CustomRSS* feed = findFeed(feedID))
            return feed->value.isEmpty() ? "Loading..." : feed->value;
        // This call still returns the failure text; a later one finds the feed if it has been
        // registered by then.
        reloadRSSFeed(feedID);
    }
    return "Unable To Load Feed...";
}

std::optional<Instant> FeedWarehouse::getRSSFeedExpiration(int feedID) const {
    const auto feed = std::ranges::find(customFeeds, feedID, &CustomRSS::feedID);
    if (feedID == noFeed || feed == customFeeds.end())
        return std::nullopt;
    return feed->expires;
}

void FeedWarehouse::saveRSSResult(int feedID, const QString& text) {
    if (CustomRSS* feed = findFeed(feedID)) {
        feed->value = text;
        feed->expires = clock.now() + std::chrono::minutes(properties.feedRefreshDelay);
    }
}

void FeedWarehouse::updateFailedFeed(int feedID) {
    if (CustomRSS* feed = findFeed(feedID))
        feed->expires = clock.now() + 2min;
}

void FeedWarehouse::review() {
    // A turn without need for weather is not counted. The counter is compared before it is raised,
    // so ten turns take it from 0 to 10 and the eleventh makes the check.
    if (weatherNeeded() && weatherWaitCounter++ >= turnsBetweenWeatherChecks) {
        weatherWaitCounter = 0;
        if (const auto due = weather.review())
            weatherService.updateWeather(*due);
    }

    // Takes the first overdue feed in list order. Either outcome sets a new due time, which gives
    // the feeds behind it their turn.
    const auto due = std::ranges::find_if(
        customFeeds, [now = clock.now()](const CustomRSS& feed) { return feed.expires < now; });
    // A feed that falls due during another's download stays due for a later turn.
    if (due != customFeeds.end() && !rssUpdater.isBusy())
        rssUpdater.updateFeed(due->feedID, due->url);
}

bool FeedWarehouse::weatherNeeded() {
    return std::ranges::any_of(weatherUsers, [this](const char* statement) {
        // A count without grouping gives exactly one row, so front() has one even for an empty
        // table.
        return content.query(statement).front()["count"].toInt64() > 0;
    });
}

// Null when the feed is not held. The pointer must not be kept across createNewRSSFeed, as a
// growing vector moves its elements.
CustomRSS* FeedWarehouse::findFeed(int feedID) {
    const auto feed = std::ranges::find(customFeeds, feedID, &CustomRSS::feedID);
    return feed == customFeeds.end() ? nullptr : &*feed;
}

} // namespace signage
