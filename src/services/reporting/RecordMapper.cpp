/*
 * Builds and runs the SQL behind the mapper's templates, which reduce records to names, fields and
 * values first. Names and conditions are joined into the statement as text, while values are bound
 * to placeholders. The key and the bookkeeping columns are handled here, so column lists need not
 * mention them.
 */
#include "services/reporting/RecordMapper.h"

namespace signage {

namespace {

std::string join(std::initializer_list<std::string_view> pieces) {
    std::string statement;
    for (const std::string_view piece : pieces)
        statement += piece;
    return statement;
}

} // namespace

void RecordMapper::ensureColumns(std::string_view table, std::vector<SqlColumn> columns,
                                 std::string_view indexed) {
    columns.insert(columns.begin(), {key, "integer primary key autoincrement"});
    columns.insert(
        columns.end(),
        {{"created_at", "date"}, {"updated_at", "date"}, {"marked_for_deletion", "boolean"}});
    ensureTable(connection, {table, columns});
    // The index comes after the table because it needs the columns to exist. An index that already
    // has this name is left as it is, even if `indexed` has changed.
    if (!indexed.empty()) {
        connection.query(
            join({"CREATE INDEX IF NOT EXISTS ", table, "_INDEX ON ", table, " (", indexed, ")"}));
    }
}

int RecordMapper::saveRow(std::string_view table, int id, SqlFields fields) {
    const Instant now = clock.now();
    fields.emplace_back("updated_at", now);
    // Generated keys start at 1, which leaves 0 free for a record not yet stored. An update leaves
    // "created_at" and the deletion mark untouched.
    if (id > 0) {
        updateRows(connection, table, fields, join({key, " = ?"}), {id});
        return id;
    }
    fields.emplace_back("created_at", now);
    fields.emplace_back("marked_for_deletion", false);
    insertRow(connection, table, fields);
    // Must directly follow the insert, as another insert on this connection would change the
    // result.
    return static_cast<int>(connection.lastInsertedRow());
}

SqlRows RecordMapper::selectRows(std::string_view table, std::string_view condition,
                                 const SqlValues& values) {
    return connection.query(
        join({"SELECT * FROM ", table, " WHERE ", condition, " ORDER BY ", key}), values);
}

std::int64_t RecordMapper::sumRows(std::string_view table, std::string_view term,
                                   std::string_view condition, const SqlValues& values) {
    const SqlRows rows = connection.query(
        join({"SELECT sum(", term, ") AS total FROM ", table, " WHERE ", condition}), values);
    // Over no rows the SQL sum is null, not 0. Callers that compare the total with 0 rely on how
    // `toInt64` reads it.
    return rows.front()["total"].toInt64();
}

void RecordMapper::moveRows(std::string_view from, std::string_view to, std::string_view columns,
                            std::string_view condition, const SqlValues& values) {
    // The stamps go first because their placeholders stand in the SELECT list, ahead of those in
    // the condition.
    SqlValues stampsAndValues{clock.now(), clock.now()};
    stampsAndValues.insert(stampsAndValues.end(), values.begin(), values.end());
    connection.transaction([&] {
        // `columns` ends in a comma, as in "year,month,", so the next names can follow directly.
        // The key is omitted and the target assigns new ones in the old order.
        connection.query(join({"INSERT INTO ", to, " (", columns,
                               "created_at, updated_at, marked_for_deletion) SELECT ", columns,
                               "?, ?, 0 FROM ", from, " WHERE ", condition, " ORDER BY ", key}),
                         stampsAndValues);
        connection.query(join({"DELETE FROM ", from, " WHERE ", condition}), values);
    });
}

} // namespace signage
