#pragma once

#include "core/Media.h"

namespace signage {

class DoodleScreen;

/// The lowest format version among the media's doodle assets, or -1 when it has none.
int doodleVersion(const Media& media);

/// Up to version 3 a doodle brings its still parts as a picture, and only its live parts are built.
bool isFullyComposed(const Media& media);

/// Whether the layer holds as many objects as the doodle has assets, and no picture is missing.
bool isWhole(const DoodleScreen& layer, const Media& doodle);

/// Whether a doodle that follows itself can stay as it is: it has no animation to run again, and
/// what is on the layer is whole, unexpired and built from the same records.
bool canRunOn(const DoodleScreen& layer, const Media& doodle);

} // namespace signage
