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

    const Endpoint endpoint = Endpoint::GET_DISPLAY_INFO_SERVICE;
    const QString url = triesHttp()
                            ? playerProperties.serviceLocations.ServiceLocationsUnsecure(endpoint)
                            : playerProperties.serviceLocationFor(endpoint);
    getDisplayInfoService.send(url,
                               {{"displaySerialID", displaySerialID},
                                {"timeZone", TimeZoneUtil::getTimeZone(clock.now())}},
                               onReply, [this, url](const HttpFault&) { failedUrl = url; });
}

// The check-in settles the scheme, but it starts only once there is a display info. Until then the
// schemes take turns, or a network without https would leave the display black for good.
bool DisplayInformationService::triesHttp() const {
    if (!failedUrl)
        return playerProperties.firstStartup;
    return !playerProperties.displayInfoComplete && failedUrl->startsWith("https:");
}

} // namespace signage
