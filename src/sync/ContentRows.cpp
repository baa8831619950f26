#include "sync/ContentRows.h"

namespace signage {

namespace {

QString orNull(const std::optional<QString>& text) {
    return text ? *text : QStringLiteral("null");
}

} // namespace

SqlFields stagedRow(const Schedule& schedule) {
    // Stored as already played, so that it joins in when the next rotation begins.
    return {
        {"instanceID", schedule.instanceID},
        {"orderID", schedule.orderID},
        {"startDateTime", schedule.startDateTime},
        {"endDateTime", schedule.endDateTime},
        {"virtualDisplay", schedule.virtualDisplay},
        {"weekday", schedule.weekday},
        {"dayStartingTime", schedule.dayStartingTime},
        {"dayEndingTime", schedule.dayEndingTime},
        {"maxRotationFrequency", schedule.maxRotationFrequency},
        {"rotationFrequency", 1},
        {"packageID", schedule.packageID},
        {"played", 1},
        {"lastUpdate", schedule.lastUpdate},
        {"loops", schedule.loops},
        {"type", orNull(schedule.type)},
        {"pendingSave", 1},
        {"ready", 1},
        {"sponsor", schedule.sponsor},
    };
}

SqlFields stagedRow(const MediaPackage& package) {
    return {
        {"packageID", package.packageID},
        {"playStyle", orNull(package.packageType)},
        {"ready", 1},
        {"pendingSave", 1},
    };
}

SqlFields stagedRow(const Media& media) {
    return {
        {"mediaID", media.mediaID},
        {"fileLocation", orNull(media.fileLocation)},
        {"fileName", orNull(media.fileName)},
        {"mediaType", orNull(media.mediaType)},
        {"playLength", media.playLength},
        {"orderID", media.orderID},
        {"ready", 1},
        {"played", 0},
        {"feedType", orNull(media.feedType)},
        {"hasPlayed", 0},
        {"lastUpdated", media.mediaLastUpdated},
        {"fileSize", 0},
        {"width", media.width},
        {"height", media.height},
        {"pendingSave", 1},
        {"packageID", media.packageID},
        {"androidFileLocation", orNull(media.androidFileLocation)},
    };
}

SqlFields stagedRow(const Condition& condition) {
    return {
        {"conditionID", condition.conditionID},
        {"packageID", condition.packageID},
        {"comparator", orNull(condition.comparator)},
        {"value", orNull(condition.value)},
        {"process", "play"},
        {"subkey", "0"},
        {"pendingSave", 1},
    };
}

SqlFields stagedRow(const DoodleAsset& asset) {
    return {
        {"entityID", asset.entityID},
        {"doodleID", asset.doodleID},
        {"layerID", asset.layerID},
        {"x", asset.x},
        {"y", asset.y},
        {"height", asset.height},
        {"width", asset.width},
        {"type", orNull(asset.type)},
        {"mediaAlias", orNull(asset.mediaAlias)},
        {"mediaFileLocation", orNull(asset.mediaFileLocation)},
        {"mediaFileName", orNull(asset.mediaFileName)},
        {"mediaThumbnailFileName", orNull(asset.mediaThumbnailFileName)},
        {"text", orNull(asset.text)},
        {"dynamicText", asset.dynamicText},
        {"dynamicTextType", orNull(asset.dynamicTextType)},
        {"dynamicFormat", orNull(asset.dynamicFormat)},
        {"fontFamily", orNull(asset.fontFamily)},
        {"fontSize", asset.fontSize},
        {"fontColor", asset.fontColor},
        {"bold", asset.bold},
        {"italic", asset.italic},
        {"outlineSize", asset.outlineSize},
        {"outlineColor", asset.outlineColor},
        {"opacity", asset.opacity},
        {"effect", orNull(asset.effect)},
        {"backgroundColor", asset.backgroundColor},
        {"formatVersion", asset.formatVersion},
        {"boundsX", asset.boundsX},
        {"boundsY", asset.boundsY},
        {"boundsWidth", asset.boundsWidth},
        {"boundsHeight", asset.boundsHeight},
        {"feedID", asset.feedID},
        {"scrolling", asset.scrolling},
        {"scrollSpeed", asset.scrollSpeed},
        {"value", orNull(asset.value)},
        {"videoRepeats", asset.videoRepeats},
        {"videoAutoPlay", asset.videoAutoPlay},
        {"textSplitType", orNull(asset.textSplitType)},
        {"blendMode", orNull(asset.blendMode)},
        {"mediaPlayLength", asset.mediaPlayLength.get()},
        {"timelinePlayLength", asset.timelinePlayLength.get()},
        {"androidFileLocation", orNull(asset.androidFileLocation)},
    };
}

SqlFields stagedRow(const Animation& animation) {
    return {
        {"animationID", animation.animationID},     {"name", orNull(animation.name)},
        {"category", animation.category},           {"playLength", animation.playLength},
        {"position", animation.position},           {"identifier", orNull(animation.identifier)},
        {"doodleAssetID", animation.doodleAssetID}, {"doodleID", animation.doodleID},
    };
}

SqlFields stagedRow(const Endorsement& endorsement) {
    return {
        {"endorsementIndex", endorsement.endorsementIndex},
        {"mediaID", endorsement.mediaID},
        {"fileLocation", orNull(endorsement.fileLocation)},
        {"fileName", orNull(endorsement.fileName)},
        {"type", orNull(endorsement.type)},
        {"played", 0},
        {"timeStamp", endorsement.timeStamp},
    };
}

} // namespace signage
