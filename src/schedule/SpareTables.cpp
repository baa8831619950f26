#include "schedule/SpareTables.h"

namespace signage {

SpareTables::SpareTables(SqlConnection& stored)
    : stored(stored), changesWhenCopied(stored.totalChanges()) {
    connection.open(":memory:");
    // SQLite looks a table up in an attached file only when the main database has none of its name.
    connection.query("ATTACH ? AS stored", {stored.query("PRAGMA database_list").front()["file"]});
    connection.query("CREATE TABLE main.basic_advertisements AS "
                     "SELECT * FROM stored.basic_advertisements ORDER BY rowid");
    connection.query("CREATE TABLE main.media AS SELECT * FROM stored.media ORDER BY rowid");
}

} // namespace signage
