#include "content/StoredFeeds.h"

#include "core/Properties.h"
#include "feeds/FeedWarehouse.h"
#include "platform/SqlConnection.h"

#include <cmath>

namespace signage {

namespace {

QString weatherLocation(const Properties& properties) {
    if (std::abs(properties.forceLat) > 0 && std::abs(properties.forceLon) > 0)
        return numberText(properties.forceLat) + ',' + numberText(properties.forceLon);
    return properties.zip->value_or(QString());
}

void registerFeeds(FeedWarehouse& feeds, const SqlRows& assets) {
    for (const SqlRow& asset : assets)
        feeds.createNewRSSFeed(asset["feedID"].toInt(), asset["value"].text().value_or(QString()));
}

void preLoadRSSFeeds(FeedWarehouse& feeds, SqlConnection& connection) {
    registerFeeds(feeds, connection.query(
                             "SELECT feedID, value FROM doodleAssets WHERE type = 'CustomFeed'"));
}

} // namespace

void startFeeds(FeedWarehouse& feeds, const Properties& properties, SqlConnection& connection) {
    feeds.startupWeatherWarehouse(weatherLocation(properties), "5mi");
    preLoadRSSFeeds(feeds, connection);
}

void reloadFeed(FeedWarehouse& feeds, int feedID, SqlConnection& connection) {
    registerFeeds(
        feeds, connection.query("SELECT feedID, value FROM doodleAssets WHERE feedID = ? LIMIT 1",
                                {feedID}));
}

} // namespace signage
