#pragma once

#include <QImage>

namespace signage {

/// Decodes a file by its content, upright and stretched to `size`, into 32-bit pixels that are
/// either opaque or premultiplied. With `enlarge` off, a side that is shorter stays as it is.
/// Raises `std::runtime_error` for a file that is no picture or an absurdly large one.
QImage decodeImage(const QString& path, QSize size, bool enlarge);

} // namespace signage
