#include "screen/doodle/AssetStyle.h"

#include "graphics/Visual.h"
#include "graphics/text/FontLibrary.h"

namespace signage {

namespace {

QString fontNameOf(const DoodleAsset& asset) {
    const QString family = textOf(asset.fontFamily).toLower();
    const QString style = QString(asset.bold ? "b" : "") + (asset.italic ? "i" : "");

    // Settled here because a name alone does not tell whether its last letter asks for a style.
    const QStringList embedded = FontLibrary::names();
    const bool known = embedded.contains(family, Qt::CaseInsensitive) ||
                       embedded.contains(family + style, Qt::CaseInsensitive);
    return (known ? family : "arial") + style;
}

} // namespace

QString textOf(const std::optional<QString>& stored) {
    return stored && *stored != u"null" ? *stored : QString();
}

TextFormat textFormatOf(const DoodleAsset& asset) {
    return {.font = fontNameOf(asset),
            .size = double(asset.fontSize),
            .colour = asset.fontColor & 0xFFFFFF};
}

Glow outlineOf(const DoodleAsset& asset) {
    const bool drawn = asset.outlineSize > 0;
    return {.colour = asset.outlineColor & 0xFFFFFF,
            .blur = drawn ? asset.outlineSize + 1.0 : 0,
            .strength = drawn ? 100.0 : 0};
}

void placeInBox(Visual& view, const DoodleAsset& asset) {
    view.setPos(asset.x, asset.y);
    view.setSize(asset.width, asset.height);
    view.setBlendMode(blendModeNamed(textOf(asset.blendMode)));
}

} // namespace signage
