/*
 * Builds a display loop on a real database, a storage folder and a test clock, and reads back what
 * it did. The add methods write rows and files, `start` makes the loop, and advancing the clock
 * drives it. Results come from the current media ID, the pixels of the stage and the rows of the
 * report database.
 */
#include "LoopFixture.h"

#include "core/StaticFunctions.h"
#include "core/VersionWriter.h"

#include <QUrl>

namespace signage {

LoopFixture::LoopFixture(QSize size) {
    properties.reporting = true;
    database.start();
    // Emptied first, so that the table holds one size only, the same one the stage is shown at.
    emptyTable(database.connection, "displayInfo");
    insertRow(database.connection, "displayInfo",
              {{"displayWidth", size.width()}, {"displayHeight", size.height()}});
    database.configureScreen(layers);
    stage.showWindowed(size);
}

void LoopFixture::addPackage(int packageID, const std::vector<StoredMedia>& media,
                             const char* playStyle, std::vector<DayWindow> windows) {
    // Writes one row for each weekday in each window. With two windows there are 14 rows, and row
    // 9 is weekday 2 of the second window. An empty `windows` leaves the package without a
    // schedule.
    for (int weekday = 0; weekday < 7 * static_cast<int>(windows.size()); ++weekday) {
        const DayWindow window = windows[weekday / 7];
        insertRow(database.connection, "basic_advertisements",
                  {{"instanceID", 1000 + packageID},
                   {"orderID", packageID},
                   {"packageID", packageID},
                   {"startDateTime", 0},
                   {"endDateTime", fromLocal({2100})},
                   {"weekday", StaticFunctions::getDateName(weekday % 7)},
                   {"dayStartingTime", window.start},
                   {"dayEndingTime", window.end},
                   {"rotationFrequency", 0},
                   {"maxRotationFrequency", 1},
                   {"ready", 1},
                   {"played", 0}});
    }
    insertRow(database.connection, "media_packages",
              {{"packageID", packageID}, {"playStyle", playStyle}, {"ready", 1}});
    for (const StoredMedia& item : media) {
        const QString name = QString("%1.dat").arg(item.mediaID);
        // The row below is written either way, so empty content gives a media record whose file is
        // missing.
        if (!item.content.isEmpty())
            folder.write("storage/" + name, item.content);
        insertRow(database.connection, "media",
                  {{"mediaID", item.mediaID},
                   {"packageID", packageID},
                   {"ready", 1},
                   {"playLength", item.playLength},
                   {"mediaType", item.mediaType},
                   {"feedType", item.feedType},
                   {"fileName", "advert-" + name},
                   {"fileLocation", StorageFolder::locatorOf(name)},
                   {"androidFileLocation", properties.getNewFileLocation(name)}});
    }
}

// As with media, empty content leaves a record that points to no file.
void LoopFixture::addEndorsement(int index, const QByteArray& content) {
    const QString name = QString("endorsements/%1.png").arg(index);
    if (!content.isEmpty())
        folder.write("storage/" + name, content);
    insertRow(database.connection, "endorsements",
              {{"endorsementIndex", index},
               {"fileLocation", properties.getNewFileLocation(name)},
               {"fileName", QString("e%1").arg(index)},
               {"type", "image"},
               {"played", 0}});
}

// The description goes into the XML as it stands, so it must not hold characters such as `<` or
// `&`. The reply has to be registered before `getIPAWS` asks for it.
void LoopFixture::addAlert(const QString& description) {
    properties.ipawsEnabled = true;
    network.on(QUrl(properties.serviceLocationFor(Endpoint::IPAWS_SERVICE)).path(),
               {.body = "<ipaws><alert><eventID>1</eventID><description>" + description.toUtf8() +
                        "</description><timestamp>2024-06-01 00:00:00</timestamp>"
                        "<expires>2030-01-01 00:00:00</expires></alert></ipaws>"});
    alerts.getIPAWS();
    clock.advance(50ms);
}

// Endorsements, stored plays and files in the storage folder stay.
void LoopFixture::emptySchedule() {
    for (const char* table : {"basic_advertisements", "media_packages", "media", "doodleAssets"})
        emptyTable(database.connection, table);
}

qsizetype LoopFixture::startAnew() {
    // Counted before `start`, so that the new loop's plays all come after it. Without an earlier
    // loop the count is 0 and the report database is not opened.
    const qsizetype before = loop ? plays().size() : 0;
    setAside.reset();
    start();
    return before;
}

void LoopFixture::start() {
    reports.emplace(platform, "serial", properties, database.logDatabase);
    // One that a test made beforehand is kept. `startAnew` clears it first to have the list read
    // again.
    if (!setAside)
        setAside.emplace(properties.storage, clock, diagnostics, versionNumber());
    // The loop is handed the objects inside `reports` and `setAside`, so both must be filled by
    // now.
    loop.emplace(platform, database, layers, properties, alerts, *reports, *setAside);
    loop->startDisplayHandler();
    clock.advance(50ms);
}

// Compares media IDs, so an item that follows itself is no change: a package with a single item
// runs to `limit`, and the result is then the limit in seconds.
double LoopFixture::secondsToNextMedia(Millis limit) {
    const Millis from = clock.elapsed();
    const int before = playing();
    clock.advanceUntil([&] { return playing() != before; }, limit);
    return std::chrono::duration<double>(clock.elapsed() - from).count();
}

QRgb LoopFixture::colourShown() {
    const QImage picture = renderSurface(stage);
    return colourAt(picture, picture.width() / 2, picture.height() / 2);
}

// Use this for what a media finally looks like, and `colourShown` for what is visible while it may
// still be loading.
QRgb LoopFixture::settledColour() {
    awaitDecoders(stage);
    return colourShown();
}

// Opens the report file anew on each call. `expression` becomes part of the SQL, so it can be a
// column or a term such as `round(play_length)`.
QStringList LoopFixture::plays(const std::string& expression) {
    SqlConnection file;
    file.open(properties.getNewFileLocation(StorageFolder::reportDatabase));
    return selectTexts(file, "SELECT " + expression + " FROM REPORTS ORDER BY rowid");
}

} // namespace signage
