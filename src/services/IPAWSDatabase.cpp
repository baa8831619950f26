#include "services/IPAWSDatabase.h"

#include "core/Properties.h"

namespace signage {

IPAWSDatabase::IPAWSDatabase(const Platform& platform, Properties& properties)
    : clock(platform.clock), diagnostics(platform.diagnostics), properties(properties),
      retryTimer(
          clock, 15s, [this] { publish(); }, Timer::Mode::Once) {}

void IPAWSDatabase::replaceIPAWSEvents(const std::vector<IPAWSEvent>& events) {
    alerts.clear();
    fileUnread = false;
    for (const IPAWSEvent& event : events)
        writeIPAWSEvent(event);
    cleanUpIPAWS();
    publish();
}

void IPAWSDatabase::writeIPAWSEvent(const IPAWSEvent& event) {
    std::erase_if(alerts, [&](const auto& alert) { return alert.EventID == event.EventID; });
    alerts.push_back({event, std::nullopt});
}

std::optional<IPAWSEvent> IPAWSDatabase::getNextIPAWS() {
    const Instant now = clock.now();
    // A loop with nothing to play asks twenty times a second, so only a change is published.
    const bool cycleReset = !nextInCycle(now) && beginCycle();
    StoredAlert* next = nextInCycle(now);
    if (!next) {
        if (cycleReset)
            publish();
        return std::nullopt;
    }
    next->played = true;
    properties.lastIPAWSPlayedTime = now;
    const IPAWSEvent taken = *next;
    publish();
    return taken;
}

bool IPAWSDatabase::anyInEffect() const {
    return std::ranges::any_of(
        alerts, [now = clock.now()](const StoredAlert& alert) { return alert.inEffectAt(now); });
}

void IPAWSDatabase::clearAll() {
    if (alerts.empty() && !fileUnread)
        return;
    alerts.clear();
    fileUnread = false;
    publish();
}

StoredAlert* IPAWSDatabase::nextInCycle(Instant now) {
    StoredAlert* next = nullptr;
    for (StoredAlert& alert : alerts) {
        if (alert.awaitsItsTurn() && alert.inEffectAt(now) &&
            (!next || alert.EventID > next->EventID))
            next = &alert;
    }
    return next;
}

bool IPAWSDatabase::beginCycle() {
    const bool changes = !std::ranges::all_of(alerts, &StoredAlert::awaitsItsTurn);
    for (StoredAlert& alert : alerts)
        alert.played = false;
    return changes;
}

void IPAWSDatabase::cleanUpIPAWS() {
    std::erase_if(alerts, [now = clock.now()](const auto& alert) { return alert.Expires < now; });
}

void IPAWSDatabase::publish() {
    const bool written = diagnostics.attempt("Public alerts are kept in memory only", [this] {
        if (!connection.isOpen()) {
            connection.open(properties.getNewFileLocation(StorageFolder::alertDatabase));
            IPAWSTable::ensure(connection);
            properties.ipawsDatabaseReady = true;
        }
        if (fileUnread)
            takeUpEarlierRun();
        IPAWSTable::write(connection, alerts);
    });
    if (!written) {
        connection.close();
        retryTimer.start();
    }
    properties.ipaws = std::make_shared<SqlRows>(IPAWSTable::toRows(alerts));
}

void IPAWSDatabase::takeUpEarlierRun() {
    for (const StoredAlert& earlier : IPAWSTable::read(connection)) {
        if (std::ranges::count(alerts, earlier.EventID, &StoredAlert::EventID) == 0)
            alerts.push_back(earlier);
    }
    fileUnread = false;
    cleanUpIPAWS();
}

} // namespace signage
