#include "core/ArrayUtil.h"

namespace signage::ArrayUtil {

namespace {

// No record holds an infinity, so it can stand for NaN, which is unequal even to itself.
void makeComparable(double& value) {
    if (std::isnan(value))
        value = std::numeric_limits<double>::infinity();
}

void makeComparable(std::vector<DoodleAsset>& assets) {
    for (DoodleAsset& asset : assets) {
        for (double* real : {&asset.opacity, &asset.boundsX, &asset.boundsY, &asset.boundsWidth,
                             &asset.boundsHeight})
            makeComparable(*real);
        for (Animation& animation : asset.animations)
            makeComparable(animation.playLength);
    }
}

} // namespace

bool isDifferentArrays(std::vector<DoodleAsset> first, std::vector<DoodleAsset> second) {
    makeComparable(first);
    makeComparable(second);
    return first != second;
}

} // namespace signage::ArrayUtil
