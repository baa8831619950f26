#include "playback/BasicDisplayHandler.h"

#include "content/Database.h"
#include "core/Properties.h"
#include "feeds/FeedWarehouse.h"
#include "screen/DisplayObjects.h"

#include <QFileInfo>

namespace signage {

BasicDisplayHandler::BasicDisplayHandler(const Platform& platform, Database& database,
                                         DisplayObjects& displayObjects, Properties& properties,
                                         IPAWSHandler& ipawsHandler,
                                         ReportingDatabaseORM& reportingWriter,
                                         SetAsideMedia& setAside)
    : platform(platform), database(database), playerProperties(properties), setAside(setAside),
      presenter(platform.clock, displayObjects, properties,
                {.currentTempF = [this] { return currentTempF(); },
                 .videoCompleted = [this] { videoCompleted(); },
                 .doodleCompleted = [this] { Update(); }}),
      recorder(platform.clock, properties, reportingWriter),
      alerts({platform.clock, properties, database, ipawsHandler, displayObjects.textScroller,
              presenter, recorder}),
      endorsementHandler(platform.clock, database, properties),
      clockWatch(properties.communicationMinute),
      videoWarmUp(platform.clock, database, displayObjects.videoDisplays[0]),
      mainTimer(
          platform.clock, tickPeriod, [this] { Update(); }, Timer::Mode::Once) {}

void BasicDisplayHandler::stopCurrentlyPlayingMediaFile() {
    mainTimer.stop();
    presenter.clearScreen();
    if (item)
        item->takenOff = true;
}

void BasicDisplayHandler::Update() {
    platform.diagnostics.attempt("The display loop failed", [this] { tick(platform.clock.now()); });
    // Counted from the end of the tick, so that ticks never pile up behind a slow one.
    mainTimer.restart();
}

void BasicDisplayHandler::tick(Instant now) {
    timeTick = now;
    playerProperties.currentDisplayHandlerTime = now;
    if (!followClock(now))
        return;
    playerProperties.lastCheckForAdvertisement = now;

    const bool afterAlert = alerts.holding();
    if (afterAlert) {
        alerts.follow(now);
        if (alerts.holding())
            return;
    }
    if (playerProperties.inturruptSchedule)
        serveInterruption();

    platform.diagnostics.attempt("The doodle cannot be refreshed",
                                 [this] { presenter.refreshDoodle(); });
    if (item && !itemHasEnded(now)) {
        presenter.refreshOverlay(now);
        return;
    }

    if (item)
        closeItem(now);
    // An alert never follows another at once, or the schedule would get no turn.
    if (!afterAlert && alerts.startIfDue(now)) {
        setAside.showingNothing();
        return;
    }
    presenter.samplePixels();
    startNextItem(now);
}

bool BasicDisplayHandler::followClock(Instant now) {
    switch (clockWatch.observe(now)) {
    case ClockWatch::Event::SetBack:
    case ClockWatch::Event::NightlyExit:
        database.restartPlayer();
        return false;
    case ClockWatch::Event::Midnight:
        catchUp.reset();
        break;
    case ClockWatch::Event::None:
        break;
    }
    return true;
}

void BasicDisplayHandler::serveInterruption() {
    playerProperties.inturruptSchedule = false;
    playerProperties.seekToConditional = true;
    item.reset();
    currentPackage = {};
    recorder.drop();
    presenter.forgetMedia();
    presenter.hideOverlay();
}

bool BasicDisplayHandler::itemHasEnded(Instant now) {
    return presenter.doodleRefused() ||
           item->hasEnded(now, playerProperties.holdFullVideo, presenter.videoPlaying());
}

void BasicDisplayHandler::closeItem(Instant now) {
    const PlayingItem ended = *std::exchange(item, std::nullopt);
    if (presenter.doodleRefused()) {
        // Like any other media whose file is missing, it was not seen and is not billed.
        catchUp.reset();
        recorder.drop();
        return;
    }
    if (ended.playLengthOffsetUsed)
        catchUp.addLateness(now - ended.adExpires);
    else if (ended.takenOff)
        // How late the schedule runs cannot be told from an item that was taken off the screen.
        catchUp.reset();
    else
        catchUp.addDeviation(ended.scheduledLength, now - ended.start);
    recorder.writeReport(now);
}

void BasicDisplayHandler::startNextItem(Instant now) {
    const bool firstOfPackage = currentPackage.media.empty();
    if (firstOfPackage) {
        auto package = endorsementHandler.readyToPlayNextEndorsement()
                           ? endorsementHandler.getNextEndorsementToPlay()
                           : database.returnNextBasicAdvertisement2();
        if (!package || package->media.empty()) {
            setAside.showingNothing();
            presenter.clearScreen();
            playerProperties.setNoAdvertisementsToPlay(true);
            return;
        }
        currentPackage = std::move(*package);
    }
    const Media media = std::move(currentPackage.media.front());
    currentPackage.media.erase(currentPackage.media.begin());
    startItem(media, firstOfPackage, now);
}

void BasicDisplayHandler::startItem(const Media& media, bool firstOfPackage, Instant now) {
    playerProperties.setNoAdvertisementsToPlay(false);
    const QString named =
        " MID: " + numberText(media.mediaID) + " " + media.fileLocation.value_or("null");
    if (fileMissing(media)) {
        database.logDatabase.addCriticalError(1080,
                                              "Attempted to play file but missing on HD." + named);
        skip(firstOfPackage);
        return;
    }
    const SetAsideMedia::Item aside = setAside.itemOf(media);
    if (setAside.holds(aside) && somethingElseShows()) {
        if (setAside.reportDue(aside)) {
            database.logDatabase.addCriticalError(
                1159, "Set aside, as the player died in two runs in a row showing it." + named +
                          " Files: " + QString(aside.line).replace('\t', ", "));
        }
        // The package's further copies would only meet the same answer, a tick each.
        std::erase_if(currentPackage.media,
                      [&](const Media& later) { return setAside.itemOf(later).key == aside.key; });
        skip(firstOfPackage);
        return;
    }
    // From here on, a death is blamed on this item, even while the previous picture still shows.
    setAside.showing(aside);

    const double scheduled = media.playLength * 1000;
    const bool catchingUp =
        playerProperties.scheduleCatchUp && CatchUp::appliesTo(media, firstOfPackage);
    const double length =
        catchingUp ? catchUp.adjustedLength(scheduled, playerProperties.maxCatchUpPercent)
                   : scheduled;

    presenter.displayMedia(media, currentPackage);
    item = {.start = now,
            .scheduledLength = scheduled,
            .adExpires = now + toMillis(length),
            .playLengthOffsetUsed = catchingUp,
            .playingVideo = media.mediaType == "video"};
    // The server's short form of a package's first start tells when it appeared, which a slow
    // selection may have put off.
    recorder.openItem(media, currentPackage, now, firstOfPackage ? platform.clock.now() : now);
    videoWarmUp.itemStarted();
}

bool BasicDisplayHandler::fileMissing(const Media& media) const {
    return media.androidFileLocation &&
           !QFileInfo::exists(playerProperties.getNewFileLocation(*media.androidFileLocation));
}

// An alert counts only where the next turn starts it: one that comes minutes later would leave the
// screen on one picture for all that time.
bool BasicDisplayHandler::somethingElseShows() {
    const auto shows = [this](const Media& other) { return canShow(other); };
    return std::ranges::any_of(currentPackage.media, shows) ||
           alerts.startsBy(platform.clock.now() + tickPeriod) || database.scheduleOffers(shows);
}

bool BasicDisplayHandler::canShow(const Media& media) {
    return !fileMissing(media) && presenter.canShow(media) &&
           !setAside.holds(setAside.itemOf(media));
}

void BasicDisplayHandler::skip(bool firstOfPackage) {
    setAside.showingNothing();
    catchUp.reset();
    presenter.forgetMedia();
    // The previous picture stays, for long if no file has arrived yet, so its clock must run on.
    if (firstOfPackage)
        presenter.refreshOverlay(platform.clock.now());
    else
        presenter.hideOverlay();
}

void BasicDisplayHandler::videoCompleted() {
    if (!playerProperties.holdFullVideo)
        return;
    if (item && item->playingVideo)
        item->videoComplete = true;
    playerProperties.videoStatus = false;
    Update();
}

QString BasicDisplayHandler::currentTempF() const {
    return database.feedWarehouse ? database.feedWarehouse->getCurrentTempF() : QString();
}

} // namespace signage
