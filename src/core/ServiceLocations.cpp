#include "core/ServiceLocations.h"

#include <algorithm>

namespace signage {

namespace {

struct Operation {
    Endpoint endpoint;
    const char* path;
};

using enum Endpoint;

constexpr Operation operations[] = {
    {ERROR_SERVICE, "/php/dravo/reportError.php"},
    {NOTIFICATION_SERVICE, "/php/dravo/reportNotification.php"},
    {WRITE_REPORTS_SERVICE, "/php/dravo/release/sendUncompressedReports_v1-0-0.php"},
    {WRITE_COMPRESSED_REPORTS_SERVICE, "/php/dravo/sendCompressedReports.php"},
    {PIE_SERVICE, "/php/dravo/getPies.php"},
    {GET_CONDITION_DATA, "/php/dravo/getConditionData.php"},
    {NOTIFY_BAD_DISPLAY_INFO, "/php/dravo/notifyDisplayInvalid.php"},
    {REPORT_COUNT_SERVICE, "/php/dravo/getReportingCount.php"},
    {REPORT_COMPRESSED_COUNT_SERVICE, "/php/dravo/getCompressedReportingCount.php"},
    {IPAWS_SERVICE, "/php/dravo/getIPAWS.php"},
    {WEATHER_SERVICE, "/php/dravo/getWeather.php"},
    {GET_KAV_BASIC_SCHEDULE, "/php/KAV/newGetBasicSchedule.php"},
    {GET_BASIC_SCHEDULE, "/php/dravo/release/v4/newGetBasicSchedule_v4-0-0.php"},
    {GET_DEMO_SCHEDULE, "/php/dravo/getDemoSchedule.php"},
    {GET_TESTING_SCHEDULE, "/php/dravo/getTestingSchedule.php"},
    {GET_BRIGHTNESS_SERVICE, "/php/dravo/android/getBrightness.php"},
    {FREEZE_NOTIFICATION, "/php/dravo/failureAlert.php"},
    {CHECK_IN_SERVICE, "/php/dravo/checkIn.php"},
    {GET_COMMANDS_SERVICE, "/php/dravo/getCommands.php"},
    {GET_DISPLAY_INFO_SERVICE, "/php/dravo/release/v4/getDisplayInfo_v4-0-0.php"},
    {VERIFY_MEDIA_SERVICE, "/php/dravo/release/v4/verifyMedia_v4-0-0.php"},
    {DOUBLE_CHECK_SERVICE, "/php/dravo/release/v4/getNumActiveSchedules_v4-0-0.php"},
    {ENHANCED_VERIFICATION_SERVICE, "/php/dravo/release/v4/masterVerify_v4-0-0.php"},
    {MASTER_SCHEDULE_SERVICE, "/php/dravo/release/v4/masterGetSchedule_v4-0-2.php"},
    {REGISTER_PLAYER, "/php/dravo/registerPlayer.php"},
    {RE_REGISTER_PLAYER, "/php/dravo/reRegisterPlayer.php"},
};

const char* pathOf(Endpoint endpoint) {
    return std::ranges::find(operations, endpoint, &Operation::endpoint)->path;
}

} // namespace

QString ServiceLocations::ServiceLocationsSecure(Endpoint endpoint) const {
    return "https://" + serverHost + pathOf(endpoint);
}

QString ServiceLocations::ServiceLocationsUnsecure(Endpoint endpoint) const {
    return "http://" + serverHost + pathOf(endpoint);
}

QString ServiceLocations::serviceLocationFor(SecureStatus state, Endpoint endpoint) const {
    return usesHttps(state) ? ServiceLocationsSecure(endpoint) : ServiceLocationsUnsecure(endpoint);
}

} // namespace signage
