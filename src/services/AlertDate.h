#pragma once

#include "platform/Time.h"

#include <QString>

#include <optional>

namespace signage {

/// Reads "2024-06-03 10:00:00", the same with slashes, ISO 8601, and the long form
/// "Mon Jun 3 10:00:00 GMT-0400 2024". A text without a zone is local time. None for any other
/// text, and for a date or time that does not exist.
std::optional<Instant> parseAlertDate(const QString& text);

} // namespace signage
