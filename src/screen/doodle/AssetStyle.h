#pragma once

#include "core/DoodleAsset.h"
#include "graphics/text/TextFormat.h"

namespace signage {

class Visual;

/// A record's text, or an empty one when it has no value, which the tables store as "null".
QString textOf(const std::optional<QString>& stored);

/// The record's size, colour and embedded font, such as "arialbi" for Arial in bold italics.
TextFormat textFormatOf(const DoodleAsset& asset);

/// A solid outline, or none for an outline size of 0 or less.
Glow outlineOf(const DoodleAsset& asset);

/// Gives an image or video the record's position, size and blend mode.
void placeInBox(Visual& view, const DoodleAsset& asset);

} // namespace signage
