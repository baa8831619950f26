/*
 * Runs the application in simulated time against an in-memory server. Waiting goes through
 * runUntil, which lets the clock advance and breaks off when the process has exited or the
 * decoders have work, deals with that and goes on. After an exit the application is destroyed, and
 * the supervisor timer builds a new one if a delay is set.
 */
#include "support/SimulatedPlayer.h"

#include "app/QVAndroid_Prototype.h"
#include "graphics/video/DecoderPool.h"
#include "support/Pictures.h"
#include "support/StandIn.h"
#include "support/StoreFixture.h"

namespace signage {

SimulatedPlayer::SimulatedPlayer() : settings(testSettings(folder)) {
    settings.reRegistrationSyncKey = server.content.syncKey;
    serveInMemory(server, network);
}

SimulatedPlayer::~SimulatedPlayer() = default;

Player& SimulatedPlayer::player() {
    return application->player;
}

Stage& SimulatedPlayer::stage() {
    return application->stage;
}

void SimulatedPlayer::enrol() {
    folder.write("external/display_details.txt", "0," + server.content.serialID.toUtf8());
}

void SimulatedPlayer::start() {
    // Also cancels a pending restart, and destroys the old application before the new one is built
    // on the same folder.
    kill();
    application = std::make_unique<QVAndroid_Prototype>(platform, settings);
}

void SimulatedPlayer::kill() {
    supervisor.stop();
    // Must come before startNewProcess, which lifts the clock's halt: timers of the old
    // application could otherwise run again.
    application.reset();
    startNewProcess();
}

void SimulatedPlayer::superviseExit() {
    exits.push_back(clock.now());
    kill();
    // Only after kill, which stops the supervisor and would cancel this restart.
    if (restartDelay)
        supervisor.restart(*restartDelay);
}

void SimulatedPlayer::run(Millis duration) {
    std::ignore = runUntil([] { return false; }, duration);
}

bool SimulatedPlayer::runUntil(const std::function<bool()>& done, Millis limit) {
    // Fixed once, so that exits and restarts on the way use up the limit instead of renewing it.
    const Millis end = clock.elapsed() + limit;
    bool reached = false;
    const auto needsAttention = [&] {
        // An exit counts as attention, so advanceUntil returns true before it looks at the halted
        // clock. False is left to mean that the limit has passed.
        if (process.exitStatus || (decoding && running() && !stage().context().decoders.idle()))
            return true;
        return reached = running() && done();
    };

    while (clock.advanceUntil(needsAttention, end - clock.elapsed()) && !reached) {
        if (process.exitStatus)
            superviseExit();
        else
            awaitDecoders(stage());
    }
    return reached;
}

void SimulatedPlayer::bringOnline() {
    enrol();
    start();
    if (!runUntil([this] { return player().commandService != nullptr; }))
        throw std::runtime_error("Not online:\n" + stderrLines.join('\n').toStdString());
}

void SimulatedPlayer::loadContent() {
    if (!running())
        bringOnline();
    // Content verified earlier does not count: the time of the last verification must be later
    // than this.
    const Instant asked = clock.now();
    server.announceContent();
    if (!runUntil([&] { return server.commands.empty(); }) ||
        !runUntil([&] { return properties().lastSuccessfulVerify.get() > asked; }))
        throw std::runtime_error("Not verified:\n" + stderrLines.join('\n').toStdString());
}

void SimulatedPlayer::command(const standin::Command& command) {
    server.commands.push_back(command);
    if (!runUntil([this] { return server.commands.empty(); }))
        throw std::runtime_error("The player does not poll for commands");
    run(5s);
}

void SimulatedPlayer::runLean() {
    decoding = false;
    network.recording = false;
    server.recording = false;
}

QStringList SimulatedPlayer::logged(int code) const {
    // The brackets and spaces keep codes apart: 12 looks for " [12] " and so passes over " [112]
    // ".
    const QString mark = QString(" [%1] ").arg(code);
    QStringList messages;
    for (const QString& line : stderrLines) {
        if (const qsizetype at = line.indexOf(mark); at >= 0)
            messages.append(line.mid(at + mark.size()));
    }
    return messages;
}

} // namespace signage
