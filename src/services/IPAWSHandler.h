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

    /// Adds the server's alerts to the store. A failed request is not repeated.
    void getIPAWS() { service.getIPAWS(); }

    void clearAll() { store.clearAll(); }

    /// Drops the stored alerts and fetches them afresh.
    void refresh() {
        clearAll();
        getIPAWS();
    }

    /// The next alert to show, or none when no alert is in effect.
    std::optional<IPAWSEvent> playNext() { return store.getNextIPAWS(); }

private:
    void receiveIPAWSData(const XmlElement& reply);

    Clock& clock;
    Diagnostics& diagnostics;
    IPAWSDatabase store;
    IPAWSService service;
};

} // namespace signage
