/*
 * Prepares real folders, settings and databases for tests on the simulated platform, and reads
 * back what the code under test has stored or logged. The fixture's constructor brings the log and
 * the content database up in the order they depend on each other.
 */
#include "support/StoreFixture.h"

#include "store/ContentSchema.h"

namespace signage {

Settings testSettings(const TempFolder& folder) {
    Settings settings{.serverHost = "cms.test",
                      .reRegistrationSyncKey = "sync-secret",
                      .weatherKey = "weather-secret",
                      .commandPort = 0,
                      .storageFolder = folder.path("storage"),
                      .documentsFolder = folder.path("documents"),
                      .externalStorageFolder = folder.path("external")};
    for (const QString& path :
         {settings.storageFolder, settings.documentsFolder, settings.externalStorageFolder})
        QDir().mkpath(path);
    return settings;
}

QStringList waitingMessages(const LogDatabase& log, int code) {
    QStringList rows;
    for (const ProcessLog& row : log.waitingRows()) {
        if (row.logID == code)
            rows.append(row.message);
    }
    // Only one of the two lists is returned, never their sum, since a message in both would count
    // twice.
    QStringList uploads;
    for (const PlayerAlert& alert : log.waitingUploads()) {
        if (alert.logID == code)
            uploads.append(alert.message);
    }
    // An uploaded row waits in both queues, and longer in the second.
    return uploads.isEmpty() ? rows : uploads;
}

QStringList selectTexts(SqlConnection& connection, std::string_view statement) {
    QStringList texts;
    // Takes the first value of each row, so the statement must select at least one column.
    for (const SqlRow& row : connection.query(statement))
        texts.append(row.values().front().text().value_or("NULL"));
    return texts;
}

StoreFixture::StoreFixture() {
    // The log starts first because creating the schema is handed the log, and the connection must
    // be open by then.
    log.start();
    connection.open(properties.getNewFileLocation(StorageFolder::contentDatabase));
    ensureContentSchema(connection, log);
}

} // namespace signage
