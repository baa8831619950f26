/*
 * Reads the content tables to list schedules, media and the files they name, and compares the
 * media files on disk with their rows. getSavedMediaList() joins the two lists of local files into
 * one set; the other methods each make a single query.
 */
#include "store/ContentLists.h"

#include "core/DateTimeFormatter.h"
#include "core/Properties.h"
#include "store/LogDatabase.h"

#include <QFileInfo>

namespace signage {

namespace {

// A missing locator stays unset, so that callers can tell it from a real one; a missing path
// becomes "unknown".
Media localFile(const SqlValue& locator, const SqlValue& path) {
    return {.fileLocation = locator.text(), .androidFileLocation = path.text().value_or("unknown")};
}

} // namespace

SqlRows ContentLists::getCurrentSchedule() {
    return connection.query(
        "SELECT DISTINCT instanceID, lastUpdate, ready FROM basic_advertisements");
}

// A file named by several rows appears once, and rows without a locator are left out.
QSet<QString> ContentLists::getSavedMediaList() {
    QSet<QString> locators;
    for (const std::vector<Media>& list : {getAllLocalMedia(), getAllLocalDoodleMedia()}) {
        for (const Media& media : list) {
            if (media.fileLocation)
                locators.insert(*media.fileLocation);
        }
    }
    return locators;
}

// The dashes of the date become slashes: "2019-05-03 08:05:09" is sent as "2019/05/03 08:05:09".
// An empty table gives an empty string.
QString ContentLists::getMediaList() {
    QStringList entries;
    for (const SqlRow& row : connection.query("SELECT mediaID, lastUpdated FROM media")) {
        QString updated = DateTimeFormatter::getSQLiteDateTime(row["lastUpdated"].toInstant());
        entries.append(QString::number(row["mediaID"].toInt64()) + ',' + updated.replace('-', '/'));
    }
    return entries.join('|');
}

// Goes on after a failure, so that one run logs all the faulty rows. A stored size of 0 means
// there is nothing to compare; otherwise a file that is too long fails just like one that is too
// short.
bool ContentLists::verifyMediaFiles() {
    bool complete = true;
    for (const SqlRow& row :
         connection.query("SELECT mediaID, fileLocation, fileSize FROM media")) {
        const QFileInfo file(
            properties.getNewFileLocation(row["fileLocation"].text().value_or("")));
        const QString mediaID = QString::number(row["mediaID"].toInt64());
        const std::int64_t size = row["fileSize"].toInt64();
        if (!file.isFile()) {
            complete = false;
            log.writeLog(1157, "Schedule and Media Verification: Missing Media File: " + mediaID);
        } else if (size != 0 && size != file.size()) {
            complete = false;
            log.writeLog(1158, "Schedule and Media Verification: Partial File Found: " + mediaID);
        }
    }
    return complete;
}

std::vector<Media> ContentLists::getAllLocalMedia() {
    std::vector<Media> list;
    for (const SqlRow& row :
         connection.query("SELECT mediaID, fileLocation, androidFileLocation FROM media")) {
        list.push_back(localFile(row["fileLocation"], row["androidFileLocation"]));
        list.back().mediaID = row["mediaID"].toReal();
    }
    return list;
}

// The comparison with 'video' and 'image' is case-sensitive. Assets of other types are left out
// even if they have a location.
std::vector<Media> ContentLists::getAllLocalDoodleMedia() {
    std::vector<Media> list;
    for (const SqlRow& row : connection.query("SELECT mediaFileLocation, androidFileLocation FROM "
                                              "doodleAssets WHERE type IN ('video', 'image')"))
        list.push_back(localFile(row["mediaFileLocation"], row["androidFileLocation"]));
    return list;
}

} // namespace signage
