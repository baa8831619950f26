#pragma once

#include "core/Media.h"
#include "platform/SqlValue.h"

#include <QSet>

namespace signage {

class LogDatabase;
class Properties;
class SqlConnection;

/// What the verification and the start-up sweep read from the content tables, in table order.
/// A failed statement raises.
class ContentLists {
public:
    ContentLists(SqlConnection& connection, const Properties& properties, LogDatabase& log)
        : connection(connection), properties(properties), log(log) {}

    /// The distinct combinations of `instanceID`, `lastUpdate` and `ready` among the schedules.
    SqlRows getCurrentSchedule();

    /// The locators of the files that the media rows and the doodles' images and videos name.
    QSet<QString> getSavedMediaList();

    /// For the server: "12,2019/05/03 08:05:09|15,...", one entry for each media row.
    QString getMediaList();

    /// True when every media row's file exists and has the stored size, if there is one.
    /// Logs each row that fails.
    bool verifyMediaFiles();

    /// Both fill in only the locations, "unknown" for a missing path, and the first the media ID.
    std::vector<Media> getAllLocalMedia();
    std::vector<Media> getAllLocalDoodleMedia();

private:
    SqlConnection& connection;
    const Properties& properties;
    LogDatabase& log;
};

} // namespace signage
