#include "sync/EnhnacedVerificationService.h"

#include "core/Properties.h"

namespace signage {

void EnhnacedVerificationService::runService(const OutcomeHandler& onOutcome) {
    externalVerificationService.send(
        properties.serviceLocationFor(Endpoint::ENHANCED_VERIFICATION_SERVICE),
        {{"displayID", numberText(properties.displayID)},
         {"displaySerialID", properties.displaySerialID}},
        [onOutcome](const XmlElement& reply) {
            onOutcome(reply["status"].text() == "passed" ? ProcessCompletedEvent::PROCESS_COMPLETE
                                                         : ProcessCompletedEvent::PROCESS_FAILED);
        },
        [onOutcome](const HttpFault&) { onOutcome(ProcessCompletedEvent::PROCESS_FAILED); });
}

} // namespace signage
