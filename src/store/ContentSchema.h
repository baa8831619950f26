#pragma once

#include "platform/Time.h"

namespace signage {

class LogDatabase;
class SqlConnection;

/// Creates the content tables, or brings those of an older file up to date with their rows kept.
/// A column that cannot be added is logged and skipped; any other failure raises and changes
/// nothing.
void ensureContentSchema(SqlConnection& connection, LogDatabase& log);

/// Notes a start of the player, keeping the newest 1000.
void writeStartupLog(SqlConnection& connection, Instant now);

} // namespace signage
