#pragma once

#include "platform/Clock.h"

namespace signage {

class Database;
class IPAWSHandler;
class ItemPresenter;
class PlayRecorder;
class Properties;
class TextScroller;

/// Places public alerts between items: `ipawsDelay` minutes apart, or with a delay of 0 whenever
/// the rotation is used up.
class AlertInterleave {
public:
    struct Collaborators {
        const Clock& clock;
        Properties& properties;
        Database& database;
        IPAWSHandler& ipawsHandler;
        TextScroller& textScroller;
        ItemPresenter& presenter;
        PlayRecorder& recorder;
    };

    explicit AlertInterleave(const Collaborators& collaborators);

    /// Clears the screen and starts an alert, when one is due and in effect. True if it did.
    bool startIfDue(Instant now);

    /// True from an alert's start until `follow` has seen it end.
    bool holding() const { return holdForIPAWS; }

    /// Whether a turn of the loop at `when` would start an alert, as things stand now.
    bool startsBy(Instant when);

    /// Ends the hold when the text has run to its end, which is recorded as a play, or when alerts
    /// have been switched off. In that case the text runs on over the items, unrecorded.
    void follow(Instant now);

private:
    bool isDue(Instant now);
    void show(const QString& description);
    void scheduleNext(Instant from);

    Collaborators with;
    bool holdForIPAWS = false;
    Instant nextIPAWSShowing;
};

} // namespace signage
