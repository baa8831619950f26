#pragma once

#include <QString>

#include <optional>

namespace signage {

class Diagnostics;
class DisplayObjects;
class SqlConnection;

/// Sizes and places the layers by the stored display info; without one nothing changes. A virtual
/// display is drawn at twice its size. With `fullScreen` the screen's own size is taken, and so it
/// is, with a report, in place of a size that is not positive or is absurd.
void applyDisplayGeometry(SqlConnection& connection, bool fullScreen,
                          DisplayObjects& displayObjects, Diagnostics& diagnostics);

/// The schedule type of the stored display info, when there is one.
std::optional<QString> storedScheduleType(SqlConnection& connection);

} // namespace signage
