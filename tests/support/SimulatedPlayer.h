#pragma once

#include "app/Player.h"
#include "standin/ContentServer.h"
#include "support/SimulatedPlatform.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace signage {

class QVAndroid_Prototype;

/// The whole player in simulated time, with real files, the stand-in server and a supervisor that
/// starts it again when it exits. A restart builds everything anew, so do not keep a reference into
/// the player across a `run`. For runs of days, call `runLean` first.
class SimulatedPlayer : public SimulatedPlatform {
public:
    SimulatedPlayer();
    ~SimulatedPlayer();

    /// Leaves the enrolment file with the server's serial ID.
    void enrol();

    /// Starts a process, after killing the one that runs.
    void start();

    /// As a power cut does. Nothing starts the player again until `start`.
    void kill();

    bool running() const { return application != nullptr; }

    /// Lets time pass. Pictures and videos are decoded in no simulated time.
    void run(Millis duration);

    /// Tries `done` after every timer while a player runs, and tells whether it came to hold.
    [[nodiscard]] bool runUntil(const std::function<bool()>& done, Millis limit = 10min);

    /// Enrols, starts and runs until commands are served. Raises when that does not happen.
    void bringOnline();

    /// Has the server's content loaded and verified, after `bringOnline` unless a player runs.
    /// Raises when that does not happen.
    void loadContent();

    /// Has the server send the command, and runs until its work has had five seconds.
    void command(const standin::Command& command);

    /// Stops recording requests and decoding media; a video then never reports its end.
    void runLean();

    /// What the event log has written under `code`, over all runs, oldest first.
    QStringList logged(int code) const;

    QVAndroid_Prototype& shell() { return *application; }
    Player& player();
    Properties& properties() { return player().playerProperties; }
    Database& database() { return player().database; }
    Stage& stage();

    const TempFolder folder;
    Settings settings;
    standin::ContentServer server;

    /// How long the supervisor takes to start the player again; none for no supervisor.
    std::optional<Millis> restartDelay = 1s;
    /// When the player ended itself.
    std::vector<Instant> exits;

private:
    void superviseExit();

    bool decoding = true;
    Timer supervisor{clock, 0ms, [this] { start(); }, Timer::Mode::Once};
    std::unique_ptr<QVAndroid_Prototype> application;
};

class PlayerFixture : public testing::Test, public SimulatedPlayer {};

} // namespace signage
