#pragma once

#include "services/IPAWSDatabase.h"
#include "services/IPAWSService.h"

namespace signage {

/// Fetches the display's public alerts on demand and hands them out in rotation. Nothing here
/// raises.
class IPAWSHandler {
public:
    /// Opens the alert store, so that the alerts of an earlier run are there at once.
    IPAWSHandler(const Platform& platform, Properties& properties);

    /// Fetches the alerts afresh. The server's reply, once read, replaces the stored alerts; a
    /// request that fails or a reply that cannot be read leaves them as they are, and is not
    /// repeated.
    void getIPAWS() { service.getIPAWS(); }

    void clearAll() { store.clearAll(); }

    /// The next alert to show, or none when no alert is in effect.
    std::optional<IPAWSEvent> playNext() { return store.getNextIPAWS(); }

    bool anyInEffect() const { return store.anyInEffect(); }

private:
    void receiveIPAWSData(const XmlElement& reply);

    Clock& clock;
    Diagnostics& diagnostics;
    IPAWSDatabase store;
    IPAWSService service;
};

} // namespace signage
