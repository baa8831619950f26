#pragma once

#include "platform/FormRequest.h"
#include "platform/Platform.h"

namespace signage {

class Properties;

/// Fetches the values that the server gives a display in place of live readings. Every answer
/// interrupts the item on screen; one that holds entries also replaces `demoConditionData`.
class ConditionDataService {
public:
    ConditionDataService(const Platform& platform, Properties& properties);

    /// A request that fails is repeated after ten seconds, for as long as it takes.
    void updateConditionData();

private:
    void publish(const XmlElement& reply);

    Properties& properties;
    FormRequest getConditionData;
    Timer retryConditionsTimer;
};

} // namespace signage
