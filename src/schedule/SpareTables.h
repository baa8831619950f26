#pragma once

#include "platform/SqlConnection.h"

namespace signage {

/// The content database for a selection that cannot write to it. The two tables in which the
/// selection keeps its place are copies in memory; all others are read from the file.
class SpareTables {
public:
    explicit SpareTables(SqlConnection& stored);

    /// True once something has been written to the file, so that it may hold other content, and
    /// probably has room again.
    bool outdated() const { return stored.totalChanges() != changesWhenCopied; }

    SqlConnection connection;

private:
    const SqlConnection& stored;
    const std::int64_t changesWhenCopied;
};

} // namespace signage
