#pragma once

#include "core/ValueSets.h"

#include <QString>

namespace signage {

/// The operations of the content server.
enum class Endpoint {
    ERROR_SERVICE,
    NOTIFICATION_SERVICE,
    WRITE_REPORTS_SERVICE,
    WRITE_COMPRESSED_REPORTS_SERVICE,
    PIE_SERVICE,
    GET_CONDITION_DATA,
    NOTIFY_BAD_DISPLAY_INFO,
    REPORT_COUNT_SERVICE,
    REPORT_COMPRESSED_COUNT_SERVICE,
    IPAWS_SERVICE,
    WEATHER_SERVICE,
    GET_KAV_BASIC_SCHEDULE,
    GET_BASIC_SCHEDULE,
    GET_DEMO_SCHEDULE,
    GET_TESTING_SCHEDULE,
    GET_BRIGHTNESS_SERVICE,
    FREEZE_NOTIFICATION,
    CHECK_IN_SERVICE,
    GET_COMMANDS_SERVICE,
    GET_DISPLAY_INFO_SERVICE,
    VERIFY_MEDIA_SERVICE,
    DOUBLE_CHECK_SERVICE,
    ENHANCED_VERIFICATION_SERVICE,
    MASTER_SCHEDULE_SERVICE,
    REGISTER_PLAYER,
    RE_REGISTER_PLAYER,
};

/// The address of every operation on one server, under https and under http.
class ServiceLocations {
public:
    explicit ServiceLocations(QString serverHost) : serverHost(std::move(serverHost)) {}

    QString ServiceLocationsSecure(Endpoint endpoint) const;
    QString ServiceLocationsUnsecure(Endpoint endpoint) const;

    /// The address to use in a connection state. Ask at each send: the state moves.
    QString serviceLocationFor(SecureStatus state, Endpoint endpoint) const;

private:
    QString serverHost;
};

} // namespace signage
