#include "screen/doodle/AssetKind.h"

#include "screen/doodle/AssetStyle.h"
#include "screen/doodle/ScrollingText.h"

namespace signage {

using enum AssetKind;

AssetKind kindOf(const DoodleAsset& asset) {
    const std::pair<QStringView, AssetKind> kinds[] = {
        {u"text", asset.dynamicText == 1 ? LiveText : PlainText},
        {u"customfeed", asset.scrolling ? Ticker : StandingFeed},
        {u"generalfeed", GeneralFeed},
        {u"image", Image},
        {u"video", Video},
        {u"background", Background},
    };
    const QString type = textOf(asset.type).toLower();
    for (const auto& [name, kind] : kinds) {
        if (type == name)
            return kind;
    }
    return Unknown;
}

bool isLive(AssetKind kind) {
    return kind == LiveText || kind == Ticker || kind == StandingFeed || kind == GeneralFeed;
}

bool isDrawn(const DoodleAsset& asset) {
    const AssetKind kind = kindOf(asset);
    if (kind == Unknown || (kind == PlainText && textOf(asset.text).isEmpty()))
        return false;
    return isLive(kind) || asset.formatVersion > 3;
}

DoodleAsset asBuilt(DoodleAsset asset) {
    const AssetKind kind = kindOf(asset);
    const bool singleValue = kind == StandingFeed || kind == GeneralFeed;
    if (singleValue) {
        asset.width = 500;
        asset.height = 300;
    }
    if (singleValue || kind == Ticker)
        asset.fontSize = std::min(asset.fontSize, ScrollingText::MAX_FONT_SIZE);
    if ((isLive(kind) || kind == PlainText) && asset.outlineSize == 0)
        asset.outlineSize = -1;
    return asset;
}

} // namespace signage
