#include "core/StorageFolder.h"
#include "store/LogDatabase.h"
#include "sync/LocalNames.h"
#include "sync/parsers/Parsers.h"
#include "sync/parsers/ReplyLists.h"

namespace signage::DoodleParser {

namespace {

constexpr int backgroundLayer = 1000;

// Applied in this order. The selection turns "&apos" back into an apostrophe.
constexpr std::pair<const char*, const char*> textReplacements[] = {
    {"|||LT|||", "<"}, {"|||GT|||", ">"}, {"&LEFTPAR", "<"}, {"&RIGHTPAR", ">"}, {"'", "&apos"},
};

std::optional<QString> decodeText(std::optional<QString> text) {
    if (!text)
        return std::nullopt;
    // The server puts one character in front of every text.
    text->remove(0, text->front().isHighSurrogate() ? 2 : 1);
    for (const auto& [from, to] : textReplacements)
        text->replace(QLatin1String(from), QLatin1String(to));
    return text;
}

DoodleAsset readFields(const XmlElement& item) {
    DoodleAsset asset{.entityID = item["entityID"].toInt(),
                      .doodleID = item["mediaID"].toInt(),
                      .layerID = item["layerID"].toInt(),
                      .x = item["x"].toInt(),
                      .y = item["y"].toInt(),
                      .width = item["width"].toInt(),
                      .height = item["height"].toInt(),
                      .type = item["type"].text(),
                      .text = decodeText(item["text"].text()),
                      .mediaAlias = item["mediaAlias"].text(),
                      .mediaFileName = item["mediaFileName"].text(),
                      .mediaThumbnailFileName = item["mediaThumbnailFileName"].text(),
                      .remoteFileLocation = item["mediaFileLocation"].text(),
                      .dynamicTextType = item["dynamicTextType"].text(),
                      .dynamicText = item["dynamicText"].toInt(),
                      .dynamicFormat = item["dynamicFormat"].text(),
                      .fontFamily = item["fontFamily"].text(),
                      .fontSize = item["fontSize"].toInt(),
                      .fontColor = static_cast<std::uint32_t>(item["fontColor"].toInt()),
                      .bold = item["bold"].isTrue(),
                      .italic = item["italic"].isTrue(),
                      .outlineSize = item["outlineSize"].toInt(),
                      .outlineColor = static_cast<std::uint32_t>(item["outlineColor"].toInt()),
                      .opacity = item["opacity"].toReal(),
                      .formatVersion = item["formatVersion"].toInt(),
                      .boundsX = item["boundsX"].toReal(),
                      .boundsY = item["boundsY"].toReal(),
                      .boundsWidth = item["boundsWidth"].toReal(),
                      .boundsHeight = item["boundsHeight"].toReal(),
                      .feedID = item["feedID"].toInt(),
                      .scrolling = item["scrolling"].isTrue(),
                      .scrollSpeed = item["scrollSpeed"].toInt(),
                      .value = item["value"].text(),
                      .backgroundColor = item["backgroundColor"].toInt(),
                      .videoRepeats = item["videoRepeats"].toInt(),
                      .videoAutoPlay = item["videoAutoPlay"].toInt(),
                      .blendMode = item["blendMode"].text()};
    asset.textSplitType = item["textSplitType"].text();
    asset.mediaPlayLength = item["mediaPlayLength"].toReal();
    asset.timelinePlayLength = item["timelinePlayLength"].toReal();
    return asset;
}

std::optional<DoodleAsset> readAsset(const XmlElement& item, const StorageFolder& storage,
                                     LogDatabase& log) {
    const XmlElement animations = item["animations"];
    if (animations.present() && !holdsItems(animations, "animation")) {
        log.addCriticalError(1131, "Doodle Parser - No Animations to Parse on Doodle: " +
                                       item["doodleID"].text().value_or(""));
        return std::nullopt;
    }
    DoodleAsset asset = readFields(item);
    if (!asset.type)
        return std::nullopt;
    if (asset.type->toLower() == "background")
        asset.layerID = backgroundLayer;
    if (const auto name = LocalNames::relativePathOf(fileOf(asset))) {
        asset.mediaFileLocation = StorageFolder::locatorOf(*name);
        asset.androidFileLocation = storage.resolve(*name);
    }
    for (const XmlElement& step : itemsOf(animations, "animation"))
        asset.animations.emplace_back().parseFromServer(step);
    return asset;
}

} // namespace

std::vector<DoodleAsset> parseDoodlesFromServer(const XmlElement& doodleAssets,
                                                const StorageFolder& storage, LogDatabase& log) {
    std::vector<DoodleAsset> list;
    for (const XmlElement& item : expectItems(doodleAssets, "doodleAsset", log, 1131,
                                              "Doodle Parser - No Doodles to Parse")) {
        if (std::optional<DoodleAsset> asset = readAsset(item, storage, log))
            list.push_back(std::move(*asset));
    }
    return list;
}

} // namespace signage::DoodleParser
