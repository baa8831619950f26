#include "playback/EndorsementHandler.h"

#include "content/Database.h"
#include "core/Properties.h"

#include <QFileInfo>

namespace signage {

Millis EndorsementHandler::spacing() const {
    // Due times lose their seconds, so a step of less than a minute would never move them.
    const double seconds = properties.endorsementDelay;
    return seconds >= 60 ? toMillis(seconds * 1000) : 10min;
}

bool EndorsementHandler::readyToPlayNextEndorsement() {
    if (!properties.endorsement)
        return false;
    const Instant now = clock.now();
    // No run lasts longer than a day, so such a backlog comes from a clock that was set forward.
    // Making up for it would keep every schedule off the screen.
    if (!nextEndorsementPlay || *nextEndorsementPlay < now - 24h) {
        Instant due = startOfHour(now);
        while (due < now)
            due += spacing();
        nextEndorsementPlay = due;
    }
    return *nextEndorsementPlay < now;
}

std::optional<SqlRow> EndorsementHandler::takeNextRow() {
    constexpr const char* firstUnplayed =
        "SELECT endorsementIndex, fileLocation, fileName, type FROM endorsements "
        "WHERE played = 0 ORDER BY rowid LIMIT 1";
    SqlRows rows = database.query(firstUnplayed);
    if (rows.empty()) {
        database.query("UPDATE endorsements SET played = 0");
        rows = database.query(firstUnplayed);
    }
    if (rows.empty())
        return std::nullopt;
    database.query("UPDATE endorsements SET played = 1 WHERE endorsementIndex IS ?",
                   {rows.front()["endorsementIndex"]});
    return rows.front();
}

std::optional<MediaPackage> EndorsementHandler::getNextEndorsementToPlay() {
    const Instant now = clock.now();
    nextEndorsementPlay =
        std::chrono::floor<std::chrono::minutes>(nextEndorsementPlay.value_or(now) + spacing());

    const std::optional<SqlRow> row = takeNextRow();
    if (!row)
        return std::nullopt;

    Media media;
    media.mediaID = endorsementID;
    media.packageID = endorsementID;
    media.fileLocation = (*row)["fileLocation"].text();
    media.fileName = (*row)["fileName"].text();
    media.mediaType = (*row)["type"].text();
    media.isEndorsementMedia = true;
    media.orderID = 1;
    media.playLength = properties.endorsementPlayLength;

    if (!QFileInfo(properties.getNewFileLocation(media.fileLocation.value_or(""))).isFile())
        properties.syncSchedule = true;
    properties.lastEndorsementPlayedTime = now;

    MediaPackage package;
    package.packageID = endorsementID;
    package.instanceID = endorsementID;
    package.packageType = "standard_linear";
    package.media.push_back(std::move(media));
    return package;
}

} // namespace signage
