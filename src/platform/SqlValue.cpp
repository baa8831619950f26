#include "platform/SqlValue.h"

#include "platform/Numbers.h"

#include <cmath>
#include <stdexcept>

namespace signage {

SqlValue::SqlValue(double number) : value(std::isnan(number) ? Stored() : Stored(number)) {}

double SqlValue::toReal() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*integer);
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    if (const auto* characters = std::get_if<QString>(&value))
        return toNumber(*characters);
    return 0;
}

std::int32_t SqlValue::toInt() const {
    return toInt32(toReal());
}

std::int64_t SqlValue::toInt64() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return *integer;
    const double real = toReal();
    return std::abs(real) < 0x1p63 ? static_cast<std::int64_t>(real) : 0;
}

std::optional<QString> SqlValue::text() const {
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return QString::number(*integer);
    if (const auto* real = std::get_if<double>(&value))
        return numberText(*real);
    if (const auto* characters = std::get_if<QString>(&value))
        return *characters;
    return std::nullopt;
}

const SqlValue& SqlRow::operator[](std::string_view column) const {
    if (const SqlValue* value = find(column))
        return *value;
    throw std::out_of_range("no such column: " + std::string(column));
}

const SqlValue* SqlRow::find(std::string_view column) const {
    for (std::size_t index = 0; index < row.size(); ++index) {
        if ((*columns)[index] == column)
            return &row[index];
    }
    return nullptr;
}

} // namespace signage
