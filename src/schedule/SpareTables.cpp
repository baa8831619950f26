#include "schedule/SpareTables.h"

namespace signage {

namespace {

// A load gives every row a new rowid.
SqlRows contentOf(SqlConnection& connection) {
    return connection.query("SELECT rowid, instanceID, ready FROM basic_advertisements UNION ALL "
                            "SELECT rowid, fileLocation, ready FROM media");
}

} // namespace

SpareTables::SpareTables(SqlConnection& stored)
    : stored(stored), copiedContent(contentOf(stored)), knownChanges(stored.totalChanges()) {
    connection.open(":memory:");
    // SQLite looks a table up in an attached file only when the main database has none of its name.
    connection.query("ATTACH ? AS stored", {stored.query("PRAGMA database_list").front()["file"]});
    connection.query("CREATE TABLE main.basic_advertisements AS "
                     "SELECT * FROM stored.basic_advertisements ORDER BY rowid");
    connection.query("CREATE TABLE main.media AS SELECT * FROM stored.media ORDER BY rowid");
}

bool SpareTables::outdated() {
    if (stored.totalChanges() != knownChanges && contentOf(stored) != copiedContent)
        return true;
    knownChanges = stored.totalChanges();
    return false;
}

} // namespace signage
