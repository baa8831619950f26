#pragma once

#include "platform/FormRequest.h"
#include "platform/Platform.h"

namespace signage {

class PieStore;
class Properties;

/// A reply of which only the transitory pies were unusable gives both, the failure first.
enum class PieUpdateEvent { UPDATE_SUCCESSFUL, UPDATE_FAILED };

/// Fetches the display's pies into the store. What a reply leaves out stays as it is.
class PieUpdateService {
public:
    PieUpdateService(const Platform& platform, const Properties& properties, PieStore& store,
                     std::function<void(PieUpdateEvent)> announce);

    /// Takes the place of a request that is still pending. A failure is not retried.
    void updatePies();

private:
    void storeReply(const XmlElement& reply);
    void storeTransitoryPies(const XmlElement& list);

    Diagnostics& diagnostics;
    const Properties& properties;
    PieStore& store;
    std::function<void(PieUpdateEvent)> announce;
    FormRequest request;
};

} // namespace signage
