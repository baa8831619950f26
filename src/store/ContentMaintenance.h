#pragma once

#include <QString>

namespace signage {

class LogDatabase;
class Properties;
class SqlConnection;

/// Empties, saves and restores the content. Each operation is one transaction: when it fails it
/// raises, and neither the tables nor the shared state have changed.
class ContentMaintenance {
public:
    ContentMaintenance(SqlConnection& connection, Properties& properties, LogDatabase& log)
        : connection(connection), properties(properties), log(log) {}

    /// Empties the schedules and their media, after backing them up if they are stable.
    void resetPlayer();

    /// Puts the backup back, declares it stable and asks for its verification.
    void restoreBackup();

    /// "HARDFORMAT" forgets the content and the display info, all but the serial ID, the postal
    /// code and the last check-in. Any other kind does nothing.
    void Format(const QString& kind);

    /// True only while a restore runs.
    bool lockedByRestoreService() const { return restoring; }

private:
    void backupPlayer();

    SqlConnection& connection;
    Properties& properties;
    LogDatabase& log;
    bool restoring = false;
};

} // namespace signage
