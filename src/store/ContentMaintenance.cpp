/*
 * Moves content between the live tables and their "_backup" twins, and empties groups of tables. A
 * reset saves stable content before it empties the tables, and a restore copies it back. The
 * player status links the two: a reset turns STABLE into UNSTABLE, a restore turns it back. Shared
 * state changes only after the transaction has succeeded.
 */
#include "store/ContentMaintenance.h"

#include "core/Properties.h"
#include "store/ContentTables.h"
#include "store/LogDatabase.h"

#include <QScopedValueRollback>

namespace signage {

namespace {

// Each name here needs a "_backup" entry in the content tables; without one, contentTable() throws
// during the backup.
constexpr const char* backedUpTables[] = {"basic_advertisements", "media_packages", "media",
                                          "doodleAssets"};

constexpr const char* emptiedByReset[] = {
    "basic_advertisements", "media_packages",      "media",       "packages_load_list",
    "media_load_list",      "handler_information", "doodleAssets"};

constexpr const char* emptiedByRestore[] = {"packages_load_list", "media_load_list"};

constexpr const char* emptiedByHardFormat[] = {"basic_advertisements",
                                               "displayInfo",
                                               "inventory",
                                               "conditions",
                                               "mediaConditions",
                                               "media_packages",
                                               "media",
                                               "brightness_schedule",
                                               "packages_load_list",
                                               "acknowledgement_load_list",
                                               "handler_information",
                                               "acknowledgements"};

void emptyTables(SqlConnection& connection, std::span<const char* const> tables) {
    for (const char* table : tables)
        emptyTable(connection, table);
}

// By name, because a migration can leave a table and its backup with different column orders.
void replaceRows(SqlConnection& connection, const std::string& from, const std::string& to) {
    // Gives a quoted list such as "packageID","playStyle","ready","pendingSave", used for both the
    // insert and the select so that values meet their columns by name. Both tables must therefore
    // have all of these columns.
    std::string columns;
    for (const SqlColumn& column : contentTable(to).columns)
        columns.append(columns.empty() ? "\"" : ",\"").append(column.name).append("\"");
    // The old rows are gone before the new ones arrive, so callers need a transaction around this.
    emptyTable(connection, to);
    connection.query("INSERT INTO " + to + " (" + columns + ") SELECT " + columns + " FROM " +
                     from);
}

} // namespace

// Only stable content is backed up. A second reset in a row finds the status UNSTABLE and skips
// the backup, which would otherwise replace the good copy with the emptied tables.
void ContentMaintenance::resetPlayer() {
    const bool stable = properties.playerStatus == PlayerStatus::STABLE;
    connection.transaction([&] {
        if (stable)
            backupPlayer();
        emptyTables(connection, emptiedByReset);
    });
    if (stable) {
        properties.playerStatus = PlayerStatus::UNSTABLE;
        properties.lastVerifyBeforeSync = properties.lastSuccessfulVerify.get();
    }
    log.writeLog(1045, "Player Reset");
}

// Opens no transaction of its own and relies on that of resetPlayer(), so that a failed backup
// also prevents the emptying.
void ContentMaintenance::backupPlayer() {
    for (const std::string table : backedUpTables)
        replaceRows(connection, table, table + "_backup");
}

void ContentMaintenance::restoreBackup() {
    // Goes back to its former value on leaving the method, also when the transaction raises.
    const QScopedValueRollback lock(restoring, true);
    connection.transaction([this] {
        emptyTables(connection, emptiedByRestore);
        // Copies the rows, so the backup remains and can be restored again.
        for (const std::string table : backedUpTables)
            replaceRows(connection, table + "_backup", table);
    });
    properties.playerStatus = PlayerStatus::STABLE;
    properties.verifyImmediately = true;
}

void ContentMaintenance::Format(const QString& kind) {
    if (kind != "HARDFORMAT")
        return;
    connection.transaction([this] {
        // Read before the tables are emptied, because displayInfo is among them. The order of the
        // three columns must match that of the insert below, which takes the values by position.
        const SqlRows kept =
            connection.query("SELECT displaySerialID, zip, lastCheckIn FROM displayInfo LIMIT 1");
        // Without a display row nothing is emptied: this return leaves the transaction's function
        // before the first deletion.
        if (kept.empty())
            return;
        emptyTables(connection, emptiedByHardFormat);
        connection.query(
            "INSERT INTO displayInfo (displaySerialID, zip, lastCheckIn) VALUES (?,?,?)",
            kept.front().values());
    });
}

} // namespace signage
