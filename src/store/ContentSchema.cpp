/*
 * Brings the database to the layout listed in the content tables, and records player starts. The
 * first function creates startupLog, so it has to run before the second.
 */
#include "store/ContentSchema.h"

#include "core/DateTimeFormatter.h"
#include "store/ContentTables.h"
#include "store/LogDatabase.h"

namespace signage {

void ensureContentSchema(SqlConnection& connection, LogDatabase& log) {
    connection.transaction([&] {
        for (const SqlTable& table : contentTables()) {
            // The callback returns normally, so a column that cannot be added does not end the
            // loop or undo the other tables.
            ensureTable(connection, table, [&](const SqlError&) {
                log.writeLog(1003, "Error Creating Column In Database");
            });
        }
    });
}

void writeStartupLog(SqlConnection& connection, Instant now) {
    connection.transaction([&] {
        insertRow(connection, "startupLog",
                  {{"startupDateTime", now},
                   {"startupDateTimeString", DateTimeFormatter::getLongDateText(now)}});
        // Skips the newest 1000 rows, the new one included, and deletes up to 9999 older ones: of
        // 1001 rows, one goes.
        connection.query("DELETE FROM startupLog WHERE logID IN (SELECT logID FROM startupLog "
                         "ORDER BY startupDateTime DESC LIMIT 9999 OFFSET 1000)");
    });
}

} // namespace signage
