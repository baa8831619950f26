#include "content/DisplayConfiguration.h"

#include "content/DisplaySettings.h"
#include "core/Properties.h"
#include "store/LogDatabase.h"

namespace signage {

DisplayConfiguration::DisplayConfiguration(const Platform& platform, SqlConnection& connection,
                                           Properties& properties, LogDatabase& log,
                                           std::function<void()> onApplied)
    : diagnostics(platform.diagnostics), connection(connection), properties(properties), log(log),
      onApplied(std::move(onApplied)), notifyBadDisplayInfo(platform.http, SendRule::Parallel) {}

bool DisplayConfiguration::displayInfoValid() {
    const SqlRows rows = connection.query("SELECT * FROM displayInfo LIMIT 1");
    if (rows.empty()) {
        reportInvalid("Missing Internal Display Information");
        return false;
    }
    const SqlRow& row = rows.front();
    // An older or damaged file may lack a column, which leaves the value as missing as NULL does.
    const auto missing = [&row](std::string_view column) {
        const SqlValue* value = row.find(column);
        return value == nullptr || value->isNull();
    };
    if (missing("scheduleType") || missing("displayWidth") || missing("displayHeight")) {
        reportInvalid("No Valid Display Info Found");
        return false;
    }

    DisplaySettings::restore(row, properties);
    properties.displayInfoComplete = true;
    properties.displayUpdateInfoFlag = true;
    // Building the feed store logs the weather service's start, which the start-up log has
    // before the delays.
    onApplied();
    log.writeLog(1004, "Updating Display Delay Details");
    return true;
}

void DisplayConfiguration::reportInvalid(const QString& reason) {
    if (std::exchange(badDisplayInfoSent, true))
        return;
    log.addCriticalError(1080, "Display Invalid Error: -> " + reason);
    notifyBadDisplayInfo.send(
        properties.serviceLocations.ServiceLocationsUnsecure(Endpoint::NOTIFY_BAD_DISPLAY_INFO),
        {{"displayID", numberText(properties.displayID)}, {"reason", reason}});
}

void DisplayConfiguration::setDisplayInfo(const DisplayInfo& info) {
    if (properties.flagRestartOnUpdate)
        properties.scheduleRestart = true;
    DisplaySettings::applyAtOnce(info, properties);
    if (!store(DisplaySettings::columnsOf(info)))
        return;
    DisplaySettings::applyOnceStored(info, properties);
    properties.displayInfoComplete = true;
    onApplied();
}

bool DisplayConfiguration::store(const SqlFields& columns) {
    const auto insert = [&] { insertRow(connection, "displayInfo", columns); };
    const auto updateOrInsert = [&] {
        updateRows(connection, "displayInfo", columns);
        if (connection.changedRows() == 0)
            insert();
    };

    if (diagnostics.attempt("The display info cannot be updated", updateOrInsert))
        return true;
    log.writeLog(1060, "Error Writing Display Info To Database - Trying A Different Way");
    if (diagnostics.attempt("The display info cannot be inserted", insert))
        return true;
    log.writeLog(1060, "Error Writing Display Info To Database");
    return false;
}

} // namespace signage
