#pragma once

#include "platform/SqlConnection.h"

namespace signage {

/// The content database for a selection that cannot write to it. The two tables in which the
/// selection keeps its place are copies in memory; all others are read from the file.
class SpareTables {
public:
    explicit SpareTables(SqlConnection& stored);

    /// True once the file holds other content. Turns taken there, and writes to other tables, do
    /// not count: on a nearly full disk some of those still succeed.
    bool outdated();

    SqlConnection connection;

private:
    SqlConnection& stored;
    const SqlRows copiedContent;
    /// The file's count of changes when it last held that content.
    std::int64_t knownChanges;
};

} // namespace signage
