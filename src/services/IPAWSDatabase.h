#pragma once

#include "platform/Platform.h"
#include "services/IPAWSTable.h"

namespace signage {

class Properties;

/// The public alerts and their rotation. They are held in memory and copied to "ipawsDB.db" after
/// every change, so warnings are shown even while the file is damaged or the disk is full. Such a
/// failure is reported, never raised; the file is left as it is and tried again every 15 seconds.
class IPAWSDatabase {
public:
    IPAWSDatabase(const Platform& platform, Properties& properties);

    /// Takes up the alerts of an earlier run, as far as they have not expired.
    void start() { publish(); }

    /// The alerts take the place of all those stored, of an earlier run too; expired ones are
    /// left out.
    void replaceIPAWSEvents(const std::vector<IPAWSEvent>& events);

    /// Within a cycle, every alert in effect is given once, the highest identifier first.
    std::optional<IPAWSEvent> getNextIPAWS();

    /// Whether an alert is in effect now, which this cycle or the next gives.
    bool anyInEffect() const;

    void clearAll();

private:
    void writeIPAWSEvent(const IPAWSEvent& event);
    StoredAlert* nextInCycle(Instant now);
    /// Gives every alert a turn. False when each had one already.
    bool beginCycle();
    void cleanUpIPAWS();
    /// Brings the file and the list in the shared state up to date.
    void publish();
    void takeUpEarlierRun();

    Clock& clock;
    Diagnostics& diagnostics;
    Properties& properties;
    SqlConnection connection;
    std::vector<StoredAlert> alerts;
    /// The file may hold alerts of an earlier run that have been neither taken up nor cleared.
    bool fileUnread = true;
    Timer retryTimer;
};

} // namespace signage
