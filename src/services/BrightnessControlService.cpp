#include "services/BrightnessControlService.h"

#include "core/Properties.h"

namespace signage {

BrightnessControlService::BrightnessControlService(HttpClient& http, const Properties& properties,
                                                   FormRequest::ReplyHandler onReply)
    : properties(properties), onReply(std::move(onReply)),
      getBrightnessService(http, SendRule::Parallel, 30s) {}

void BrightnessControlService::updateBrightnessSchedule(const QString& displaySerialID) {
    getBrightnessService.send(
        properties.serviceLocationFor(Endpoint::GET_BRIGHTNESS_SERVICE),
        {{"displaySerialID", displaySerialID}, {"displayID", numberText(properties.displayID)}},
        onReply);
}

} // namespace signage
