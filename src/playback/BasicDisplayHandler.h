#pragma once

#include "platform/Platform.h"
#include "playback/AlertInterleave.h"
#include "playback/CatchUp.h"
#include "playback/ClockWatch.h"
#include "playback/DisplayHandler.h"
#include "playback/EndorsementHandler.h"
#include "playback/ItemPresenter.h"
#include "playback/PlayRecorder.h"
#include "playback/PlayingItem.h"
#include "playback/SetAsideMedia.h"
#include "playback/VideoWarmUp.h"

namespace signage {

/// The display loop of "basic" and "kav" displays. Every 50 ms it looks whether the item on screen
/// has ended; then it records the play and goes on to an alert, the package's next media, an
/// endorsement or the next package. It ends the process once a night and when the clock is set
/// back. An item whose file is missing is skipped, and so is one set aside while the schedule,
/// gone round, offers anything else that can show. Its collaborators must outlive it, and the
/// screen must have been configured.
class BasicDisplayHandler final : public DisplayHandler {
public:
    static constexpr Millis tickPeriod = 50ms;

    BasicDisplayHandler(const Platform& platform, Database& database,
                        DisplayObjects& displayObjects, Properties& properties,
                        IPAWSHandler& ipawsHandler, ReportingDatabaseORM& reportingWriter,
                        SetAsideMedia& setAside);

    void startDisplayHandler() override { mainTimer.start(); }

    /// The item keeps its record and its end time, and the package its remaining media.
    void stopCurrentlyPlayingMediaFile() override;
    void restartPlayingMediaFile() override { mainTimer.start(); }

    /// When the latest tick began; none before the first.
    std::optional<Instant> timeTick;

private:
    void Update();
    void tick(Instant now);
    bool followClock(Instant now);
    void serveInterruption();
    bool itemHasEnded(Instant now);
    void closeItem(Instant now);
    void startNextItem(Instant now);
    void startItem(const Media& media, bool firstOfPackage, Instant now);
    bool fileMissing(const Media& media) const;
    /// Whether anything but what is set aside can show: the rest of the package in hand, an alert
    /// at the next turn, or what the schedules offer gone round.
    bool somethingElseShows();
    /// Whether the media would show, were it offered now: its file is there, it is not set aside,
    /// and it would put a picture on the screen.
    bool canShow(const Media& media);
    void skip(bool firstOfPackage);
    void videoCompleted();
    QString currentTempF() const;

    const Platform platform;
    Database& database;
    Properties& playerProperties;
    SetAsideMedia& setAside;

    ItemPresenter presenter;
    PlayRecorder recorder;
    AlertInterleave alerts;
    EndorsementHandler endorsementHandler;
    ClockWatch clockWatch;
    CatchUp catchUp;
    VideoWarmUp videoWarmUp;

    /// Holds the media that are still to be played.
    MediaPackage currentPackage;
    /// While there is none, every tick looks for the next.
    std::optional<PlayingItem> item;
    Timer mainTimer;
};

} // namespace signage
