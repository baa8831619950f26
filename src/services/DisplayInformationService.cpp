#include "services/DisplayInformationService.h"

#include "core/Properties.h"
#include "core/TimeZoneUtil.h"

namespace signage {

DisplayInformationService::DisplayInformationService(const Platform& platform,
                                                     const Properties& properties,
                                                     FormRequest::ReplyHandler onReply)
    : clock(platform.clock), playerProperties(properties), onReply(std::move(onReply)),
      getDisplayInfoService(platform.http, SendRule::Parallel, 30s) {}

void DisplayInformationService::getDisplayInformation(const QString& displaySerialID) {
    if (getDisplayInfoService.pending())
        return;

    // No check-in has settled the scheme of a display that has only just been enrolled.
    const Endpoint endpoint = Endpoint::GET_DISPLAY_INFO_SERVICE;
    const QString url = playerProperties.firstStartup && !connectionFailed
                            ? playerProperties.serviceLocations.ServiceLocationsUnsecure(endpoint)
                            : playerProperties.serviceLocationFor(endpoint);
    getDisplayInfoService.send(url,
                               {{"displaySerialID", displaySerialID},
                                {"timeZone", TimeZoneUtil::getTimeZone(clock.now())}},
                               onReply, [this](const HttpFault&) { connectionFailed = true; });
}

} // namespace signage
