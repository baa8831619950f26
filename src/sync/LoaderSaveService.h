#pragma once

#include "sync/ContentLoad.h"

namespace signage {

class LogDatabase;
class SqlConnection;

/// Writes a load into the seven content tables.
class LoaderSaveService {
public:
    LoaderSaveService(SqlConnection& connection, LogDatabase& log)
        : connection(connection), log(log) {}

    /// Replaces all the tables or none. A record that cannot be stored is reported and left out.
    /// Any other failure raises `SqlError` with the old content intact, and is reported too unless
    /// the database is not open.
    void save(const ContentLoad& load);

    /// Also those that the display loop has marked as not ready. A failure raises.
    void setAllSchedulesToReady();

private:
    SqlConnection& connection;
    LogDatabase& log;
};

} // namespace signage
