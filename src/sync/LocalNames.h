#pragma once

#include "core/Media.h"

/// The names that media files bear in private storage.
namespace signage::LocalNames {

/// The item's path inside private storage: "123_1600000000000.mp4", "doodlesMedia/doodle_5.png" or
/// "endorsements/77.mp4". The extension is what follows the first point of the server's file name,
/// up to the next one. None when there is no point, or the extension is not safe in a path.
std::optional<QString> relativePathOf(const Media& item);

/// Where the file at `finalPath` is written while it downloads. Never an item's final path.
QString temporaryPathOf(const QString& finalPath);

} // namespace signage::LocalNames
