#include "platform/SqlTable.h"

#include <algorithm>

namespace signage {

namespace {

std::string declaration(const SqlColumn& column) {
    return "'" + std::string(column.name) + "' " + std::string(column.type);
}

bool hasColumn(const SqlRows& existing, std::string_view name) {
    const QLatin1String wanted(name.data(), std::ssize(name));
    return std::ranges::any_of(existing, [&](const SqlRow& row) {
        return row["name"].text()->compare(wanted, Qt::CaseInsensitive) == 0;
    });
}

void createColumn(SqlConnection& connection, const SqlColumn& column, const std::string& table) {
    connection.query("ALTER TABLE " + table + " ADD COLUMN " + declaration(column));
}

/// The fields' names, each followed by `suffix`, joined by commas; their values go to `values`.
std::string nameList(const SqlFields& fields, std::string_view suffix, SqlValues& values) {
    std::string list;
    for (const auto& [name, value] : fields) {
        list.append(list.empty() ? "\"" : ",\"").append(name).append("\"").append(suffix);
        values.push_back(value);
    }
    return list;
}

} // namespace

void ensureTable(SqlConnection& connection, const SqlTable& table,
                 const std::function<void(const SqlError&)>& onRejected) {
    const std::string name(table.name);
    connection.transaction([&] {
        connection.query("CREATE TABLE IF NOT EXISTS " + name + " (" +
                         declaration(table.columns.front()) + ")");
        const SqlRows existing = connection.query("SELECT name FROM pragma_table_info(?)",
                                                  {QString::fromStdString(name)});
        for (const SqlColumn& column : table.columns.subspan(1)) {
            if (hasColumn(existing, column.name))
                continue;
            try {
                createColumn(connection, column, name);
            } catch (const SqlError& error) {
                if (!onRejected || error.isStorageFailure())
                    throw;
                onRejected(error);
            }
        }
    });
}

void insertRow(SqlConnection& connection, std::string_view table, const SqlFields& fields) {
    SqlValues values;
    values.reserve(fields.size());
    std::string statement = "INSERT INTO " + std::string(table) + " (";
    statement.append(nameList(fields, "", values)).append(") VALUES (?");
    for (std::size_t more = 1; more < fields.size(); ++more)
        statement += ",?";
    connection.query(statement + ")", values);
}

void updateRows(SqlConnection& connection, std::string_view table, const SqlFields& fields,
                std::string_view condition, const SqlValues& values) {
    SqlValues bound;
    std::string statement = "UPDATE " + std::string(table) + " SET ";
    statement.append(nameList(fields, "=?", bound)).append(" WHERE ").append(condition);
    bound.insert(bound.end(), values.begin(), values.end());
    connection.query(statement, bound);
}

void emptyTable(SqlConnection& connection, std::string_view table) {
    connection.query("DELETE FROM " + std::string(table));
}

} // namespace signage
