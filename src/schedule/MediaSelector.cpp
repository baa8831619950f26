/*
 * Turns the ready rows of the media table into media to play, in the way the package's play style
 * asks. A draw reads the rows, shuffles them or narrows them to one where the style says so, drops
 * those whose conditions fail and converts the rest. Only the single styles write: they mark the
 * row they took, which is how the next draw knows where to go on. The survey over many packages
 * uses the same query, style lookup and condition check, so that it agrees with what draws would
 * give, but it leaves the marks alone.
 */
#include "schedule/MediaSelector.h"

#include "platform/Random.h"
#include "platform/SqlConnection.h"
#include "schedule/DoodleLayers.h"
#include "schedule/PlayConditions.h"

#include <QStringList>

#include <algorithm>
#include <set>

namespace signage {

namespace {

struct PlayStyle {
    QStringView name;
    bool single = false;
    bool shuffled = false;
    bool conditional = false;
};

constexpr PlayStyle playStyles[] = {
    {.name = u"single_linear", .single = true},
    {.name = u"single_random", .single = true, .shuffled = true},
    {.name = u"full_linear"},
    {.name = u"full_random", .shuffled = true},
    {.name = u"conditional", .conditional = true},
};

/// None for a name that is no play style's.
const PlayStyle* styleNamed(const SqlValue& name) {
    const QString text = name.text().value_or("");
    const auto* style = std::ranges::find(playStyles, QStringView(text), &PlayStyle::name);
    return style == std::end(playStyles) ? nullptr : style;
}

bool mayDraw(const PlayStyle& style, const PlayConditions& conditions, int packageID,
             const SqlRow& row) {
    // Conditions of single media count only in the conditional style; the other styles draw a
    // media without asking about them.
    return !style.conditional || conditions.mediaConditionsAreTrue(packageID, row["mediaID"]);
}

} // namespace

std::optional<MediaPackage> MediaSelector::getNextMedia(int packageID) {
    SqlRows rows = readyMedia(std::span(&packageID, 1));
    // All rows belong to one package and so carry the same style, which makes the first row
    // enough.
    const PlayStyle* style = rows.empty() ? nullptr : styleNamed(rows.front()["ownStyle"]);
    if (!style)
        return std::nullopt;

    // Shuffling comes before the single pick, which takes the first unplayed row. A random single
    // style thus gives each media once per cycle, in random order.
    if (style->shuffled)
        platform.random.shuffle(rows);
    if (style->single)
        rows = {takeNextOfCycle(packageID, rows)};

    MediaPackage package;
    package.packageID = packageID;
    package.packageType = style->name.toString();
    for (const SqlRow& row : rows) {
        if (mayDraw(*style, conditions, packageID, row))
            package.media.push_back(mediaFrom(row));
    }
    return package;
}

bool MediaSelector::anyDrawable(std::span<const int> packageIDs, const MediaTest& test) {
    // Read together, as the display loop may ask for every package while it waits.
    const SqlRows rows = readyMedia(packageIDs);
    // The IDs of media with stored layers are read at most once, and not before a row has passed
    // the style and condition checks. Layers are then queried just for the media that have some.
    std::optional<std::set<double>> composed;
    return std::ranges::any_of(rows, [&](const SqlRow& row) {
        const PlayStyle* style = styleNamed(row["ownStyle"]);
        if (!style || !mayDraw(*style, conditions, row["packageID"].toInt(), row))
            return false;
        if (!composed) {
            composed.emplace();
            for (const SqlRow& doodle :
                 connection.query("SELECT DISTINCT doodleID FROM doodleAssets"))
                composed->insert(doodle["doodleID"].toReal());
        }
        return test(mediaFrom(row, composed->contains(row["mediaID"].toReal())));
    });
}

// Of several ready rows of one package, the first gives the style.
SqlRows MediaSelector::readyMedia(std::span<const int> packageIDs) {
    QStringList listed;
    for (const int packageID : packageIDs)
        listed.append(QString::number(packageID));
    // The IDs are bound as one JSON array, such as [3,7], so the statement stays the same for any
    // number of packages; an empty list matches nothing. SQLite takes the bare playStyle column
    // from the row that supplies min(rowid). The final rowid in the ordering keeps media with
    // equal orderID in a fixed sequence, on which the linear styles rely.
    return connection.query(
        "SELECT media.*, package.playStyle AS ownStyle FROM media JOIN (SELECT packageID, "
        "playStyle, min(rowid) FROM media_packages WHERE ready = 1 AND packageID IN (SELECT value "
        "FROM json_each(?1)) GROUP BY packageID) AS package USING (packageID) "
        "WHERE packageID IN (SELECT value FROM json_each(?1)) AND ready = 1 "
        "ORDER BY packageID, orderID, media.rowid",
        {QString("[%1]").arg(listed.join(','))});
}

SqlRow MediaSelector::takeNextOfCycle(int packageID, const SqlRows& rows) {
    auto next = std::ranges::find_if(rows, [](const SqlRow& row) { return row["played"] == 0; });
    // With played at 1, 1, 0 the third row is taken. The next draw finds 1, 1, 1, clears the whole
    // package and takes the first row again, which the update below then marks.
    if (next == rows.end()) {
        connection.query("UPDATE media SET played = 0, hasPlayed = ifnull(hasPlayed, 0) + 1 "
                         "WHERE packageID = ?",
                         {packageID});
        next = rows.begin();
    }
    // IS also matches a null mediaID or orderID, where = would mark no row and the same media
    // would be drawn again and again.
    connection.query("UPDATE media SET played = 1, hasPlayed = ifnull(hasPlayed, 0) + 1 "
                     "WHERE mediaID IS ? AND packageID = ? AND orderID IS ?",
                     {(*next)["mediaID"], packageID, (*next)["orderID"]});
    return *next;
}

Media MediaSelector::mediaFrom(const SqlRow& row, bool layered) {
    Media media;
    media.mediaID = row["mediaID"].toReal();
    media.fileLocation = row["fileLocation"].text();
    media.fileName = row["fileName"].text();
    media.orderID = row["orderID"].toReal();
    media.playLength = row["playLength"].toReal();
    media.mediaType = row["mediaType"].text();
    media.androidFileLocation = row["androidFileLocation"].text();
    // A size that reads as 0 leaves the default of the media in place.
    if (const int width = row["width"].toInt())
        media.width = width;
    if (const int height = row["height"].toInt())
        media.height = height;
    media.feedType = row["feedType"].text().value_or("null");
    if (layered)
        addDoodleLayers(media, connection, platform.diagnostics);
    return media;
}

} // namespace signage
