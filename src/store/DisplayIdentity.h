#pragma once

#include <QString>

#include <optional>

namespace signage {

class Properties;
class SqlConnection;

/// The serial ID and display ID in the first row of `displayInfo`. A failed statement raises.
class DisplayIdentity {
public:
    DisplayIdentity(SqlConnection& connection, Properties& properties)
        : connection(connection), properties(properties) {}

    /// Finding a row, with a serial ID or without, marks the player authenticated.
    std::optional<QString> getSerialNumber();

    /// Adds a row; an earlier row stays in force.
    void setSerialNumber(const QString& serialID);

    /// Replaces the serial ID in every row and in the shared state.
    void updateSerialNumber(const QString& serialID);

    /// 0 until a display info has been stored.
    double getDisplayID();

    /// Clears the display ID in every row. False when there is no row.
    bool forgetDisplayID();

private:
    SqlConnection& connection;
    Properties& properties;
};

} // namespace signage
