#pragma once

#include "platform/Time.h"

#include <QString>

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace signage {

/// A bound parameter or a column's value: NULL, an integer, a real or a text.
/// NaN is NULL, a truth value is 0 or 1, and an instant is milliseconds since the epoch.
class SqlValue {
public:
    using Stored = std::variant<std::monostate, std::int64_t, double, QString>;

    SqlValue() = default;
    SqlValue(std::nullopt_t) {}
    SqlValue(std::integral auto number) : value(static_cast<std::int64_t>(number)) {}
    SqlValue(double number);
    SqlValue(QString text) : value(std::move(text)) {}
    SqlValue(const char* text) : value(QString::fromUtf8(text)) {}
    SqlValue(Instant instant) : value(toEpochMillis(instant)) {}
    template <typename T>
    SqlValue(const std::optional<T>& maybe) : SqlValue(maybe ? SqlValue(*maybe) : SqlValue()) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value); }

    /// NULL is 0, and a text that is no number is NaN.
    double toReal() const;

    /// `toReal` cut and wrapped to 32 bits, with NaN as 0.
    std::int32_t toInt() const;

    /// Cut toward zero; 0 for anything that is no number or does not fit.
    std::int64_t toInt64() const;

    Instant toInstant() const { return fromEpochMillis(toInt64()); }

    /// A number comes as its shortest decimal text; NULL is none.
    std::optional<QString> text() const;

    const Stored& stored() const { return value; }

    bool operator==(const SqlValue&) const = default;

private:
    Stored value;
};

using SqlValues = std::vector<SqlValue>;

/// A copy of one result row.
class SqlRow {
public:
    using Columns = std::shared_ptr<const std::vector<std::string>>;

    SqlRow(Columns columns, SqlValues values)
        : columns(std::move(columns)), row(std::move(values)) {}

    /// Raises `std::out_of_range` for a column that was not selected.
    const SqlValue& operator[](std::string_view column) const;

    /// Null for a column that was not selected, as when a table lacks it.
    const SqlValue* find(std::string_view column) const;

    /// In the order they were selected.
    const SqlValues& values() const { return row; }

    bool operator==(const SqlRow& other) const { return row == other.row; }

private:
    Columns columns;
    SqlValues row;
};

using SqlRows = std::vector<SqlRow>;

} // namespace signage
