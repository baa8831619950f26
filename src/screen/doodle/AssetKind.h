#pragma once

#include "core/DoodleAsset.h"

namespace signage {

enum class AssetKind {
    Unknown,
    LiveText,
    Ticker,
    StandingFeed,
    GeneralFeed,
    PlainText,
    Image,
    Video,
    Background
};

/// By the record's type, in any letter case.
AssetKind kindOf(const DoodleAsset& asset);

/// Whether the kind shows values that change, and so is refreshed on every tick.
bool isLive(AssetKind kind);

/// Whether the record gives an object. Up to format version 3 a doodle brings all that is not live
/// as one ready-made picture; a plain text without a text is dropped.
bool isDrawn(const DoodleAsset& asset);

/// The record with the values that building its object settles.
DoodleAsset asBuilt(DoodleAsset asset);

} // namespace signage
