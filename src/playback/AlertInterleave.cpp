#include "playback/AlertInterleave.h"

#include "content/Database.h"
#include "core/Properties.h"
#include "playback/ItemPresenter.h"
#include "playback/PlayRecorder.h"
#include "screen/TextScroller.h"
#include "services/IPAWSHandler.h"

namespace signage {

AlertInterleave::AlertInterleave(const Collaborators& collaborators) : with(collaborators) {
    scheduleNext(with.clock.now());
}

void AlertInterleave::scheduleNext(Instant from) {
    nextIPAWSShowing = from + std::chrono::minutes(with.properties.ipawsDelay);
}

bool AlertInterleave::isDue(Instant now) {
    const int delay = with.properties.ipawsDelay;
    return with.properties.ipawsEnabled && nextIPAWSShowing < now &&
           (delay > 0 || (delay == 0 && with.database.CheckEOL()));
}

bool AlertInterleave::startsBy(Instant when) {
    return isDue(when) && with.ipawsHandler.anyInEffect() && !with.textScroller.isRunning();
}

bool AlertInterleave::startIfDue(Instant now) {
    if (!isDue(now))
        return false;
    // Whether one starts is told by `startsBy` too.
    const std::optional<IPAWSEvent> alert = with.ipawsHandler.playNext();
    if (alert && !with.textScroller.isRunning())
        show(alert->Description);
    return holdForIPAWS;
}

void AlertInterleave::show(const QString& description) {
    Properties& properties = with.properties;
    with.presenter.clearForAlert();
    with.textScroller.ShowText({.text = "Alert: " + description,
                                .speed = properties.ipawsHScrollSpeed,
                                .method = properties.ipawsScrollMethod});
    with.recorder.openAlert(with.textScroller.totalHoldTime(), with.clock.now());
    properties.currentMediaIDPlaying = PlayRecorder::alertID;
    properties.currentMediaPackagePlaying = PlayRecorder::alertID;
    properties.currentSchedulePlaying = PlayRecorder::alertID;
    properties.currentMediaPlayLength = 0;
    holdForIPAWS = true;
}

void AlertInterleave::follow(Instant now) {
    if (!with.textScroller.isRunning()) {
        holdForIPAWS = false;
        scheduleNext(now);
        with.recorder.writeReport(now);
    } else if (!with.properties.ipawsEnabled) {
        holdForIPAWS = false;
        with.recorder.drop();
    } else if (with.properties.noAdvertisementsToPlay()) {
        // The check-in takes an old stamp for a frozen player, whose exit would cut a long alert.
        with.properties.setNoAdvertisementsToPlay(true);
    }
}

} // namespace signage
