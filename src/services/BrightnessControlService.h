#pragma once

#include "platform/FormRequest.h"

namespace signage {

class Properties;

/// The request for the brightness schedule. Sends may overlap, and a fault is not retried.
class BrightnessControlService {
public:
    BrightnessControlService(HttpClient& http, const Properties& properties,
                             FormRequest::ReplyHandler onReply);

    void updateBrightnessSchedule(const QString& displaySerialID);

private:
    const Properties& properties;
    FormRequest::ReplyHandler onReply;
    FormRequest getBrightnessService;
};

} // namespace signage
