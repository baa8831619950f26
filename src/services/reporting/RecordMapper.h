#pragma once

#include "platform/Clock.h"
#include "platform/SqlTable.h"

namespace signage {

/// The column in which a record keeps one of its fields. The field's type decides the column's.
template <typename Record>
struct MappedColumn {
    std::string_view name;
    std::variant<int Record::*, double Record::*, Instant Record::*,
                 std::optional<QString> Record::*>
        field;
};

/// The table of a record whose key is the member `indexID`.
template <typename Record>
struct MappedTable {
    std::string_view name;
    std::span<const MappedColumn<Record>> columns;
    /// The columns by which rows are looked up, joined by commas; empty for no index.
    std::string_view indexed = {};
};

/// Maps plain records to rows. Every table also gets the key "index_i_d" and the bookkeeping
/// columns "created_at", "updated_at" and "marked_for_deletion". A date is stored as milliseconds
/// since the epoch. A failed statement raises `SqlError`.
class RecordMapper {
public:
    RecordMapper(SqlConnection& connection, const Clock& clock)
        : connection(connection), clock(clock) {}

    /// Creates the table, or adds the columns that it lacks.
    template <typename Record>
    void ensure(const MappedTable<Record>& table) {
        constexpr std::string_view typeOfField[] = {"integer", "real", "date", "text"};
        std::vector<SqlColumn> columns;
        for (const auto& column : table.columns)
            columns.push_back({column.name, typeOfField[column.field.index()]});
        ensureColumns(table.name, std::move(columns), table.indexed);
    }

    /// Inserts a record whose key is 0 and gives it its key; otherwise updates its row.
    template <typename Record>
    void save(const MappedTable<Record>& table, Record& record) {
        SqlFields fields;
        for (const auto& column : table.columns) {
            std::visit([&](auto field) { fields.emplace_back(column.name, record.*field); },
                       column.field);
        }
        record.indexID = saveRow(table.name, record.indexID, std::move(fields));
    }

    /// The records that meet `condition`, whose placeholders take `values`, in storage order.
    template <typename Record>
    std::vector<Record> find(const MappedTable<Record>& table, std::string_view condition,
                             const SqlValues& values) {
        std::vector<Record> records;
        for (const SqlRow& row : selectRows(table.name, condition, values)) {
            Record& record = records.emplace_back();
            record.indexID = row[key].toInt();
            for (const auto& column : table.columns) {
                std::visit([&](auto field) { read(row[column.name], record.*field); },
                           column.field);
            }
        }
        return records;
    }

    /// The sum of `term`, a column or a constant, over the rows that meet `condition`.
    template <typename Record>
    std::int64_t total(const MappedTable<Record>& table, std::string_view term,
                       std::string_view condition, const SqlValues& values) {
        return sumRows(table.name, term, condition, values);
    }

    /// Moves the rows that meet `condition` to another table, under new keys: all of them or none.
    template <typename Record>
    void move(const MappedTable<Record>& from, const MappedTable<Record>& to,
              std::string_view condition, const SqlValues& values) {
        std::string columns;
        for (const auto& column : from.columns)
            columns.append(column.name).append(",");
        moveRows(from.name, to.name, columns, condition, values);
    }

    /// For plain statements and transactions.
    SqlConnection& connection;

private:
    static constexpr std::string_view key = "index_i_d";

    static void read(const SqlValue& value, int& field) { field = value.toInt(); }
    static void read(const SqlValue& value, double& field) { field = value.toReal(); }
    static void read(const SqlValue& value, Instant& field) { field = value.toInstant(); }
    static void read(const SqlValue& value, std::optional<QString>& field) { field = value.text(); }

    void ensureColumns(std::string_view table, std::vector<SqlColumn> columns,
                       std::string_view indexed);
    int saveRow(std::string_view table, int id, SqlFields fields);
    SqlRows selectRows(std::string_view table, std::string_view condition, const SqlValues& values);
    std::int64_t sumRows(std::string_view table, std::string_view term, std::string_view condition,
                         const SqlValues& values);
    void moveRows(std::string_view from, std::string_view to, std::string_view columns,
                  std::string_view condition, const SqlValues& values);

    const Clock& clock;
};

} // namespace signage
