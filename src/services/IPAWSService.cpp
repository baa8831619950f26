#include "services/IPAWSService.h"

#include "core/Properties.h"

namespace signage {

IPAWSService::IPAWSService(const Platform& platform, const Properties& properties,
                           FormRequest::ReplyHandler onReply)
    : clock(platform.clock), properties(properties), onReply(std::move(onReply)),
      getIPAWSService(platform.http, SendRule::Parallel) {}

void IPAWSService::getIPAWS() {
    const int minutesBehindUtc = -toLocal(clock.now()).utcOffsetMinutes;
    getIPAWSService.send(properties.serviceLocationFor(Endpoint::IPAWS_SERVICE),
                         {{"displayID", numberText(properties.displayID)},
                          {"utcDiff", QString::number(minutesBehindUtc)}},
                         onReply);
}

} // namespace signage
