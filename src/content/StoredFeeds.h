#pragma once

namespace signage {

class FeedWarehouse;
class Properties;
class SqlConnection;

/// Starts a new feed store: the weather at the display's coordinates, or else at its postal code,
/// and every custom feed that a stored doodle shows.
void startFeeds(FeedWarehouse& feeds, const Properties& properties, SqlConnection& connection);

/// Registers a feed under the address of the first doodle asset that names it, if one does.
void reloadFeed(FeedWarehouse& feeds, int feedID, SqlConnection& connection);

} // namespace signage
