#pragma once

#include "platform/Time.h"

#include <QString>

namespace signage {

/// One public alert, in the fields of the Common Alerting Protocol.
struct IPAWSEvent {
    int EventID = -1;
    QString MessageType;
    QString Event;
    QString ResponseType;
    QString Urgency;
    QString Severity;
    QString Certainty;
    /// The alert is shown from `Effective` until just before `Expires`.
    Instant Effective;
    Instant OnSet;
    Instant Expires;
    QString Headline;
    QString Description;
    QString Instruction;
    Instant Timestamp;
    /// The expiry as the server wrote it.
    QString ExpiresString;
};

} // namespace signage
