#pragma once

#include "platform/FormRequest.h"

namespace signage {

class Properties;

enum class ProcessCompletedEvent { PROCESS_COMPLETE, PROCESS_FAILED };

/// The master verification: the server's own verdict on the display's content.
class EnhnacedVerificationService {
public:
    using OutcomeHandler = std::function<void(ProcessCompletedEvent)>;

    EnhnacedVerificationService(HttpClient& http, const Properties& properties)
        : properties(properties), externalVerificationService(http, SendRule::NewestWins) {}

    /// A request that fails has not passed. An earlier run that is still pending has no outcome.
    void runService(const OutcomeHandler& onOutcome);

private:
    const Properties& properties;
    FormRequest externalVerificationService;
};

} // namespace signage
