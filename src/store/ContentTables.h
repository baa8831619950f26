#pragma once

#include "platform/SqlTable.h"

namespace signage {

/// The tables of the content database, in the order they are created.
std::span<const SqlTable> contentTables();

/// Raises `std::out_of_range` for a name that is not among them.
const SqlTable& contentTable(std::string_view name);

} // namespace signage
