#pragma once

#include "core/ValueSets.h"

namespace signage {

class StorageFolder;
struct Media;

namespace MediaVerifier {

/// Looks for the item's local file, whose path it sets as `androidFileLocation` unless the item
/// has no local name, which is `INVALID_DATA`.
MediaLoaderStatus verify(Media& media, const StorageFolder& storage);

} // namespace MediaVerifier

} // namespace signage
