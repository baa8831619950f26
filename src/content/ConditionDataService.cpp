#include "content/ConditionDataService.h"

#include "core/Properties.h"

namespace signage {

ConditionDataService::ConditionDataService(const Platform& platform, Properties& properties)
    : properties(properties), getConditionData(platform.http, SendRule::Parallel, 30s),
      retryConditionsTimer(
          platform.clock, 10s, [this] { updateConditionData(); }, Timer::Mode::Once) {}

void ConditionDataService::updateConditionData() {
    getConditionData.send(
        properties.serviceLocationFor(Endpoint::GET_CONDITION_DATA),
        {{"displayID", numberText(properties.displayID)}},
        [this](const XmlElement& reply) { publish(reply); },
        [this](const HttpFault&) { retryConditionsTimer.start(); });
}

void ConditionDataService::publish(const XmlElement& reply) {
    std::vector<ConditionEntry> entries;
    for (const XmlElement& entry : reply.all("conditions.conditionData"))
        entries.push_back(
            {entry["conditionID"].text(), entry["name"].text(), entry["value"].text()});
    if (!entries.empty())
        properties.demoConditionData = std::move(entries);
    properties.inturruptSchedule = true;
}

} // namespace signage
