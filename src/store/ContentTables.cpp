/*
 * Describes the tables of the content database as constant arrays, from which the schema is
 * created and the column lists for backups are built. Each array holds the columns of one layout,
 * and the list at the end binds layouts to table names. A layout can serve two names, so that a
 * table and its backup stay alike.
 */
#include "store/ContentTables.h"

#include <algorithm>

namespace signage {

namespace {

// This is the file format. Names, declared types and order are fixed; new columns go at the end.
// A STRING column has numeric affinity: the text "070" comes back as the number 70.

constexpr SqlColumn basic_advertisements[] = {
    {"instanceID", "INTEGER"},
    {"orderID", "INTEGER"},
    {"startDateTime", "INTEGER"},
    {"endDateTime", "INTEGER"},
    {"virtualDisplay", "INTEGER"},
    {"weekday", "TEXT"},
    {"dayStartingTime", "INTEGER"},
    {"dayEndingTime", "INTEGER"},
    {"rotationFrequency", "INTEGER"},
    {"maxRotationFrequency", "INTEGER"},
    {"packageID", "INTEGER"},
    {"ready", "INTEGER"},
    {"played", "INTEGER"},
    {"hasPlayed", "INTEGER"},
    {"hash", "TEXT"},
    {"lastUpdate", "INTEGER"},
    {"loops", "INTEGER"},
    {"type", "VARCHAR"},
    {"sponsor", "INTEGER"},
    {"pendingSave", "INTEGER"},
};

// A declared type is a preference in SQLite, not a check: lat keeps 43.65 although it is INTEGER,
// and a zip with letters stays text. INT, as for endorsement, works like INTEGER. A hard format
// carries over only displaySerialID, zip and lastCheckIn, so a new column is null afterwards.
constexpr SqlColumn displayInfo[] = {
    {"displayID", "INTEGER"},
    {"displaySerialID", "TEXT"},
    {"entityID", "INTEGER"},
    {"displayAlias", "TEXT"},
    {"zoningGroup", "INTEGER"},
    {"company", "INTEGER"},
    {"aspectRatio", "TEXT"},
    {"displayWidth", "INTEGER"},
    {"displayHeight", "INTEGER"},
    {"active", "INTEGER"},
    {"scheduleType", "TEXT"},
    {"displayType", "TEXT"},
    {"offsetX", "INTEGER"},
    {"offsetY", "INTEGER"},
    {"virtualMode", "STRING"},
    {"commandsDelay", "INTEGER"},
    {"brightnessDelay", "INTEGER"},
    {"reportingDelay", "INTEGER"},
    {"displayInfoDelay", "INTEGER"},
    {"checkInDelay", "INTEGER"},
    {"reporting", "INTEGER"},
    {"playerMode", "TEXT"},
    {"lastCheckIn", "INTEGER"},
    {"leaseExpiration", "TEXT"},
    {"zip", "INTEGER"},
    {"timeFormat", "TEXT"},
    {"dateFormat", "TEXT"},
    {"tempFormat", "TEXT"},
    {"endorsement", "INT"},
    {"endorsementPlayLength", "INTEGER"},
    {"endorsementDelay", "INTEGER"},
    {"endorsementHourly", "INTEGER"},
    {"verifySchedule", "INTEGER"},
    {"notifyLoaded", "INTEGER"},
    {"demoConditions", "INTEGER"},
    {"Upgrade20Complete", "INTEGER"},
    {"ipawsScrollMethod", "INTEGER"},
    {"ipawsDelay", "INTEGER"},
    {"lightSensor", "INTEGER"},
    {"lat", "INTEGER"},
    {"lon", "INTEGER"},
    {"holdFullVideo", "INTEGER"},
    {"scheduleCatchUp", "INTEGER"},
    {"maxCatchUpPercent", "DOUBLE"},
    {"alwaysOnTop", "INTEGER"},
    {"fullScreen", "INTEGER"},
    {"lcd", "INTEGER"},
    {"forceSecureConnection", "INTEGER"},
    {"fullLat", "DOUBLE"},
    {"fullLon", "DOUBLE"},
    {"ipawsHScrollSpeed", "INTEGER"},
    {"ipawsHFontSize", "INTEGER"},
    {"feedRefreshDelay", "INTEGER"},
    {"sendHourlyReport", "INTEGER"},
    {"throttleMultiplier", "INTEGER"},
    {"maxAntiAliasingFontSize", "INTEGER"},
    {"antiAliasingAmount", "INTEGER"},
    {"fontSharpness", "INTEGER"},
    {"rotation", "INTEGER"},
};

// Also the layout of media_packages_backup. The packageID is not declared unique, so the database
// accepts two rows for one package.
constexpr SqlColumn media_packages[] = {
    {"packageID", "INTEGER"},
    {"playStyle", "TEXT"},
    {"ready", "INTEGER"},
    {"pendingSave", "INTEGER"},
};

// Also the layout of media_backup, so a column added here reaches both tables, as copying between
// them requires. LONG has numeric affinity, and playLength comes back as a floating-point number
// even when a whole one was stored.
constexpr SqlColumn media[] = {
    {"mediaID", "INTEGER"},  {"fileLocation", "TEXT"},        {"fileName", "TEXT"},
    {"mediaType", "TEXT"},   {"playLength", "DOUBLE"},        {"orderID", "INTEGER"},
    {"ready", "INTEGER"},    {"packageID", "INTEGER"},        {"played", "INTEGER"},
    {"feedType", "TEXT"},    {"hasPlayed", "INTEGER"},        {"doodle", "INTEGER"},
    {"lastUpdated", "LONG"}, {"fileSize", "INTEGER"},         {"width", "INTEGER"},
    {"height", "INTEGER"},   {"androidFileLocation", "TEXT"}, {"pendingSave", "INTEGER"},
};

// There is no key, so two points may share an hour and minute; the lookup then decides by the
// implicit rowid. A value of 62.5 is kept as it is, despite the INTEGER.
constexpr SqlColumn brightness_schedule[] = {
    {"hour", "INTEGER"},
    {"minute", "INTEGER"},
    {"value", "INTEGER"},
};

// Nothing here keeps an ID from being listed twice. A reset, a restore and a hard format each
// empty this list.
constexpr SqlColumn packages_load_list[] = {
    {"packageID", "INTEGER"},
};

constexpr SqlColumn media_load_list[] = {
    {"mediaID", "INTEGER"},
};

// A player reset leaves this list alone; a hard format empties it.
constexpr SqlColumn acknowledgement_load_list[] = {
    {"acknowledgementID", "INTEGER"},
};

// Emptied by a reset and by a hard format, but not by a restore.
constexpr SqlColumn handler_information[] = {
    {"currentIndex", "INTEGER"},
};

// Numeric affinity converts a text only if the whole of it is a number: the file name "12.jpg"
// stays text, while "0012" would come back as 12.
constexpr SqlColumn acknowledgements[] = {
    {"acknowledgementID", "INTEGER"}, {"delay", "INTEGER"},    {"nextPlay", "INTEGER"},
    {"duration", "INTEGER"},          {"ready", "INTEGER"},    {"fileLocation", "STRING"},
    {"fileName", "STRING"},           {"mediaType", "STRING"},
};

// An SKU of digits alone comes back as a number, so "00123" and "123" are the same value here.
constexpr SqlColumn inventory[] = {
    {"inventoryID", "INTEGER"}, {"mediaID", "INTEGER"},  {"SKU", "STRING"},
    {"name", "STRING"},         {"parentID", "INTEGER"}, {"minLimit", "INTEGER"},
};

// Also the layout of conditions_backup. As value is numeric where possible, "5" and "5.0" are both
// stored as 5, while a word stays text.
constexpr SqlColumn conditions[] = {
    {"conditionID", "INTEGER"}, {"packageID", "INTEGER"}, {"comparator", "STRING"},
    {"value", "STRING"},        {"process", "STRING"},    {"subkey", "STRING"},
    {"pendingSave", "INTEGER"},
};

constexpr SqlColumn mediaConditions[] = {
    {"packageID", "INTEGER"},   {"mediaID", "INTEGER"},   {"inventoryID", "INTEGER"},
    {"conditionID", "INTEGER"}, {"comparator", "STRING"}, {"value", "STRING"},
    {"process", "STRING"},
};

// The time column is lastUpdate here but lastUpdated in media, so a query written for one table
// does not fit the other.
constexpr SqlColumn localMedia[] = {
    {"packageID", "INTEGER"}, {"mediaID", "INTEGER"},    {"fileLocation", "TEXT"},
    {"fileName", "TEXT"},     {"ready", "INTEGER"},      {"played", "INTEGER"},
    {"doodle", "INTEGER"},    {"lastUpdate", "INTEGER"},
};

// Also the layout of doodleAssets_backup. The id is a plain integer, not a primary key: it is not
// filled in by itself and may repeat. The locator is called mediaFileLocation here, not
// fileLocation as in media, and type decides whether a row counts as a local media file.
constexpr SqlColumn doodleAssets[] = {
    {"id", "INTEGER"},
    {"doodleID", "INTEGER"},
    {"layerID", "INTEGER"},
    {"x", "INTEGER"},
    {"y", "INTEGER"},
    {"height", "INTEGER"},
    {"width", "INTEGER"},
    {"type", "TEXT"},
    {"mediaAlias", "TEXT"},
    {"mediaFileLocation", "TEXT"},
    {"mediaFileName", "TEXT"},
    {"mediaThumbnailFileName", "TEXT"},
    {"text", "TEXT"},
    {"dynamicText", "INTEGER"},
    {"dynamicTextType", "TEXT"},
    {"dynamicFormat", "TEXT"},
    {"fontFamily", "TEXT"},
    {"fontSize", "INTEGER"},
    {"fontColor", "TEXT"},
    {"bold", "INTEGER"},
    {"italic", "INTEGER"},
    {"outlineSize", "INTEGER"},
    {"outlineColor", "TEXT"},
    {"opacity", "DOUBLE"},
    {"effect", "TEXT"},
    {"backgroundColor", "TEXT"},
    {"status", "TEXT"},
    {"timeStamp", "INTEGER"},
    {"formatVersion", "INTEGER"},
    {"boundsX", "DOUBLE"},
    {"boundsY", "DOUBLE"},
    {"boundsWidth", "DOUBLE"},
    {"boundsHeight", "DOUBLE"},
    {"feedID", "INTEGER"},
    {"scrolling", "INTEGER"},
    {"scrollSpeed", "INTEGER"},
    {"value", "TEXT"},
    {"pendingSave", "INTEGER"},
    {"remoteMediaFileLocation", "TEXT"},
    {"entityID", "TEXT"},
    {"videoRepeats", "INTEGER"},
    {"videoAutoPlay", "INTEGER"},
    {"textSplitType", "TEXT"},
    {"blendMode", "TEXT"},
    {"mediaPlayLength", "DOUBLE"},
    {"androidFileLocation", "TEXT"},
    {"timelinePlayLength", "DOUBLE"},
};

// DATETIME has numeric affinity: a number stays a number, and a text such as "2019-05-03 08:05:09"
// stays text. Readers have to know which of the two was written.
constexpr SqlColumn animations[] = {
    {"entryID", "INTEGER"},    {"animationID", "INTEGER"},   {"name", "TEXT"},
    {"category", "INTEGER"},   {"playLength", "DOUBLE"},     {"identifier", "TEXT"},
    {"position", "INTEGER"},   {"doodleAssetID", "INTEGER"}, {"doodleID", "INTEGER"},
    {"timeStamp", "DATETIME"}, {"pendingSave", "INTEGER"},
};

// The entryID is not generated; it stays null unless the insert names it. Fractions in lux and
// brightness survive the INTEGER type.
constexpr SqlColumn luxTransposeChart[] = {
    {"entryID", "INTEGER"},
    {"lux", "INTEGER"},
    {"brightness", "INTEGER"},
};

// INTEGER and STRING store alike here: the text "25" becomes the number 25 in either.
constexpr SqlColumn basePie[] = {
    {"schoolPercentage", "INTEGER"},
    {"cityPercentage", "INTEGER"},
    {"sponsorPercentage", "STRING"},
    {"adminPercentage", "STRING"},
};

// Times in TEXT columns compare character by character, so "9:00" sorts after "10:00" unless the
// hours have two digits.
constexpr SqlColumn transitoryPie[] = {
    {"entryID", "INTEGER"},        {"schoolPercentage", "INTEGER"}, {"startTime", "TEXT"},
    {"endTime", "TEXT"},           {"cityPercentage", "INTEGER"},   {"sponsorPercentage", "STRING"},
    {"adminPercentage", "STRING"},
};

// The type text also carries the key constraint. SQLite fills in logID itself and does not reuse
// the numbers of deleted rows. It cannot add a primary key column to an existing table, so logID
// has to be there from the table's creation.
constexpr SqlColumn startupLog[] = {
    {"logID", "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {"startupDateTime", "INTEGER"},
    {"startupDateTimeString", "TEXT"},
};

// Holds the time twice, as in startupLog: a number to sort by and a text to read.
constexpr SqlColumn networkMonitorLog[] = {
    {"logID", "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {"event", "TEXT"},
    {"eventDateTime", "INTEGER"},
    {"eventDateTimeString", "TEXT"},
};

// Nothing but the rowid identifies a row for certain, since endorsementIndex and mediaID may both
// repeat.
constexpr SqlColumn endorsements[] = {
    {"endorsementIndex", "INTEGER"}, {"mediaID", "INTEGER"},
    {"fileLocation", "TEXT"},        {"fileName", "TEXT"},
    {"remoteFileLocation", "TEXT"},  {"type", "TEXT"},
    {"played", "INTEGER"},           {"timeStamp", "DATETIME"},
    {"pendingSave", "INTEGER"},
};

// A table has to be listed here to be created at all and to be found by contentTable(). The
// entries ending in "_backup" reuse the array of their live table; one with an array of its own
// could drift apart from it and break the copying.
constexpr SqlTable tables[] = {
    {"basic_advertisements", basic_advertisements},
    {"displayInfo", displayInfo},
    {"media_packages", media_packages},
    {"media", media},
    {"brightness_schedule", brightness_schedule},
    {"packages_load_list", packages_load_list},
    {"media_load_list", media_load_list},
    {"acknowledgement_load_list", acknowledgement_load_list},
    {"handler_information", handler_information},
    {"acknowledgements", acknowledgements},
    {"inventory", inventory},
    {"conditions", conditions},
    {"mediaConditions", mediaConditions},
    {"localMedia", localMedia},
    {"doodleAssets", doodleAssets},
    {"animations", animations},
    {"luxTransposeChart", luxTransposeChart},
    {"basic_advertisements_backup", basic_advertisements},
    {"media_packages_backup", media_packages},
    {"media_backup", media},
    {"conditions_backup", conditions},
    {"doodleAssets_backup", doodleAssets},
    {"basePie", basePie},
    {"transitoryPie", transitoryPie},
    {"startupLog", startupLog},
    {"networkMonitorLog", networkMonitorLog},
    {"endorsements", endorsements},
};

} // namespace

// The view refers to constants that last as long as the program, so callers may keep it.
std::span<const SqlTable> contentTables() {
    return tables;
}

// Looks for the exact name, so "Media" is not found although SQLite itself ignores case in table
// names. An unknown name throws; in replaceRows() that happens before the target table is emptied.
const SqlTable& contentTable(std::string_view name) {
    const auto* table = std::ranges::find(tables, name, &SqlTable::name);
    if (table == std::end(tables))
        throw std::out_of_range("no such table: " + std::string(name));
    return *table;
}

} // namespace signage
