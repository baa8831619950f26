#pragma once

#include "core/DoodleAsset.h"

namespace signage::ArrayUtil {

/// Compares position by position and field by field. Two NaNs count as equal.
bool isDifferentArrays(std::vector<DoodleAsset> first, std::vector<DoodleAsset> second);

} // namespace signage::ArrayUtil
