#pragma once

#include "platform/SqlConnection.h"

#include <span>

namespace signage {

struct SqlColumn {
    std::string_view name;
    /// As declared in the file.
    std::string_view type;
};

struct SqlTable {
    std::string_view name;
    std::span<const SqlColumn> columns;
};

/// Creates the table with its first column when it is missing, then adds each further column that
/// it lacks. Rows and unlisted columns stay. A column that SQLite rejects goes to `onRejected`,
/// or raises when there is no such handler; a failure of the storage always raises.
void ensureTable(SqlConnection& connection, const SqlTable& table,
                 const std::function<void(const SqlError&)>& onRejected = {});

/// Values by column name. The names come from the program, never from outside.
using SqlFields = std::vector<std::pair<std::string_view, SqlValue>>;

/// Inserts one row; columns that are not named stay NULL.
void insertRow(SqlConnection& connection, std::string_view table, const SqlFields& fields);

/// Sets the fields in the rows that meet `condition`, whose placeholders take `values`.
void updateRows(SqlConnection& connection, std::string_view table, const SqlFields& fields,
                std::string_view condition = "1", const SqlValues& values = {});

/// Deletes every row of the table.
void emptyTable(SqlConnection& connection, std::string_view table);

} // namespace signage
