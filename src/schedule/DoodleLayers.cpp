/*
 * Fills a media item with the layers of its doodle, read from the database. Each layer row becomes
 * an asset, gets its animation steps by its `entityID`, and is then appended to the item.
 */
#include "schedule/DoodleLayers.h"

#include "core/Media.h"
#include "platform/Diagnostics.h"
#include "platform/SqlConnection.h"

namespace signage {

namespace {

// Any number but zero counts as set, so -1 and 0.5 do; NaN does not.
bool isSet(const SqlValue& value) {
    const double number = value.toReal();
    return number != 0 && !std::isnan(number);
}

DoodleAsset assetFrom(const SqlRow& row) {
    DoodleAsset asset;
    asset.entityID = row["entityID"].toInt();
    asset.layerID = row["layerID"].toInt();
    asset.x = row["x"].toInt();
    asset.y = row["y"].toInt();
    asset.width = row["width"].toInt();
    asset.height = row["height"].toInt();
    asset.type = row["type"].text();
    // Apostrophes are stored in this form, without a semicolon.
    asset.text = row["text"].text().value_or("").replace("&apos", "'");
    asset.mediaFileLocation = row["mediaFileLocation"].text();
    asset.dynamicTextType = row["dynamicTextType"].text();
    asset.dynamicText = row["dynamicText"].toInt();
    asset.dynamicFormat = row["dynamicFormat"].text();
    asset.fontFamily = row["fontFamily"].text();
    asset.fontSize = row["fontSize"].toInt();
    // Colours may be stored as signed numbers; the cast keeps their 32 bits, so -1 becomes
    // 0xFFFFFFFF.
    asset.fontColor = static_cast<std::uint32_t>(row["fontColor"].toInt());
    asset.bold = isSet(row["bold"]);
    asset.italic = isSet(row["italic"]);
    asset.outlineSize = row["outlineSize"].toInt();
    asset.outlineColor = static_cast<std::uint32_t>(row["outlineColor"].toInt());
    asset.opacity = row["opacity"].toReal();
    asset.formatVersion = row["formatVersion"].toInt();
    asset.boundsX = row["boundsX"].toReal();
    asset.boundsY = row["boundsY"].toReal();
    asset.boundsWidth = row["boundsWidth"].toReal();
    asset.boundsHeight = row["boundsHeight"].toReal();
    asset.feedID = row["feedID"].toInt();
    // Stricter than `isSet`: a 2 makes a text bold but does not make it scroll.
    asset.scrolling = row["scrolling"].toReal() == 1;
    asset.scrollSpeed = row["scrollSpeed"].toInt();
    // An empty value is left unset, just like a null one.
    if (const auto value = row["value"].text(); value && !value->isEmpty())
        asset.value = value;
    asset.backgroundColor = row["backgroundColor"].toInt();
    asset.videoRepeats = row["videoRepeats"].toInt();
    asset.videoAutoPlay = row["videoAutoPlay"].toInt();
    asset.textSplitType = row["textSplitType"].text();
    asset.blendMode = row["blendMode"].text();
    asset.mediaPlayLength = row["mediaPlayLength"].toReal();
    asset.timelinePlayLength = row["timelinePlayLength"].toReal();
    asset.androidFileLocation = row["androidFileLocation"].text();
    return asset;
}

// Gives the steps in order of position, those of equal position in the order of their rowid. An
// entity without steps gives an empty list.
std::vector<Animation> readSteps(SqlConnection& connection, Diagnostics& diagnostics,
                                 int entityID) {
    std::vector<Animation> steps;
    for (const SqlRow& row : connection.query(
             "SELECT * FROM animations WHERE doodleAssetID = ? ORDER BY position, rowid",
             {entityID})) {
        diagnostics.attempt("An animation step cannot be read", [&] {
            Animation step;
            step.parseFromLocal(row);
            // Reached only when the whole row has been parsed, so a half-read step never joins the
            // animation.
            steps.push_back(std::move(step));
        });
    }
    return steps;
}

} // namespace

// Layers are appended from the highest `layerID` down: 1, 3 and 2 arrive as 3, 2, 1. Assets
// already in `media` stay in front of them, and without a row `media` is left as it was.
void addDoodleLayers(Media& media, SqlConnection& connection, Diagnostics& diagnostics) {
    for (const SqlRow& row : connection.query(
             "SELECT * FROM doodleAssets WHERE doodleID = ? ORDER BY layerID DESC, rowid",
             {media.mediaID})) {
        // Set outside the attempt, so one stored layer makes the item a doodle even if that layer
        // cannot be read.
        media.mediaType = "doodle";
        diagnostics.attempt("A doodle layer cannot be read", [&] {
            DoodleAsset layer = assetFrom(row);
            // The steps are read before the layer is appended, and an unreadable step costs only
            // itself, not its layer.
            layer.animations = readSteps(connection, diagnostics, layer.entityID);
            media.doodleAssets.push_back(std::move(layer));
        });
    }
}

} // namespace signage
