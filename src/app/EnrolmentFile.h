#pragma once

#include <QString>

#include <optional>

namespace signage {

/// The serial ID, exactly as written, from the folder's "display_details.txt": a display ID, a
/// comma and the serial ID. None when there is no such file, or its display ID is -1.
std::optional<QString> readEnrolmentFile(const QString& externalStorageFolder);

} // namespace signage
