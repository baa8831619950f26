#pragma once

#include "platform/FormRequest.h"
#include "platform/Platform.h"

namespace signage {

class Properties;

/// The request for the display's public alerts. Sends may overlap, and a fault is not retried.
class IPAWSService {
public:
    IPAWSService(const Platform& platform, const Properties& properties,
                 FormRequest::ReplyHandler onReply);

    void getIPAWS();

private:
    const Clock& clock;
    const Properties& properties;
    FormRequest::ReplyHandler onReply;
    FormRequest getIPAWSService;
};

} // namespace signage
