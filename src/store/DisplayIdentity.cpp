#include "store/DisplayIdentity.h"

#include "core/Properties.h"
#include "platform/SqlTable.h"

namespace signage {

std::optional<QString> DisplayIdentity::getSerialNumber() {
    const SqlRows rows = connection.query("SELECT displaySerialID FROM displayInfo LIMIT 1");
    if (rows.empty())
        return std::nullopt;
    properties.playerAuthenticated = true;
    return rows.front()["displaySerialID"].text();
}

void DisplayIdentity::setSerialNumber(const QString& serialID) {
    insertRow(connection, "displayInfo", {{"displaySerialID", serialID}});
    properties.playerAuthenticated = true;
}

void DisplayIdentity::updateSerialNumber(const QString& serialID) {
    updateRows(connection, "displayInfo", {{"displaySerialID", serialID}});
    properties.displaySerialID = serialID;
}

double DisplayIdentity::getDisplayID() {
    const SqlRows rows = connection.query("SELECT displayID FROM displayInfo LIMIT 1");
    return rows.empty() ? 0 : rows.front()["displayID"].toReal();
}

bool DisplayIdentity::forgetDisplayID() {
    updateRows(connection, "displayInfo", {{"displayID", std::nullopt}});
    return connection.changedRows() > 0;
}

} // namespace signage
