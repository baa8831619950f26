#pragma once

#include "platform/FormRequest.h"
#include "platform/Platform.h"

namespace signage {

class Properties;

/// The request for the display info. A fault is not retried here.
class DisplayInformationService {
public:
    DisplayInformationService(const Platform& platform, const Properties& properties,
                              FormRequest::ReplyHandler onReply);

    /// Does nothing while a request is pending.
    void getDisplayInformation(const QString& displaySerialID);

private:
    bool triesHttp() const;

    const Clock& clock;
    const Properties& playerProperties;
    FormRequest::ReplyHandler onReply;
    FormRequest getDisplayInfoService;
    /// Of the latest request that failed.
    std::optional<QString> failedUrl;
};

} // namespace signage
