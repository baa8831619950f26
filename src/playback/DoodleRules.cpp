/*
 * Answers questions about doodles from their asset records and from what the doodle layer holds at
 * the moment.
 */
#include "playback/DoodleRules.h"

#include "core/ArrayUtil.h"
#include "screen/doodle/DoodleScreen.h"

#include <algorithm>

namespace signage {

int doodleVersion(const Media& media) {
    // One old asset decides for the whole doodle: versions 3 and 5 give 3, so it is not fully
    // composed.
    const auto oldest =
        std::ranges::min_element(media.doodleAssets, {}, &DoodleAsset::formatVersion);
    return oldest == media.doodleAssets.end() ? -1 : oldest->formatVersion;
}

bool isFullyComposed(const Media& media) {
    return doodleVersion(media) >= 4;
}

bool isWhole(const DoodleScreen& layer, const Media& doodle) {
    const auto& shown = layer.getDoodleAssets();
    // An empty layer is never whole, not even for a doodle without assets, so canRunOn refuses
    // that case too.
    return !shown.empty() && shown.size() == doodle.doodleAssets.size() &&
           std::ranges::none_of(shown, &ActiveAsset::isMissing);
}

bool canRunOn(const DoodleScreen& layer, const Media& doodle) {
    const auto animated = [](const DoodleAsset& asset) { return !asset.animations.empty(); };
    // isWhole comes first, so the records are compared only when the counts match.
    if (!isWhole(layer, doodle) || std::ranges::any_of(doodle.doodleAssets, animated) ||
        std::ranges::any_of(layer.getDoodleAssets(), &ActiveAsset::isExpired))
        return false;

    std::vector<DoodleAsset> shown;
    for (const ActiveAsset& asset : layer.getDoodleAssets())
        shown.push_back(asset.doodleAsset);
    return !ArrayUtil::isDifferentArrays(std::move(shown), doodle.doodleAssets);
}

} // namespace signage
