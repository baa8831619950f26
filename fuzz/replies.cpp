// Any reply of the server, given to the whole player, which then plays on for a few seconds. The
// first line of an input names the operation; the stand-in answers all the others.

#include "app/QVAndroid_Prototype.h"
#include "fuzz/support/Fuzz.h"
#include "fuzz/support/SeedContent.h"
#include "platform/Files.h"
#include "support/SimulatedPlayer.h"

#include <QCoreApplication>
#include <QDirIterator>

namespace signage {

namespace {

struct Operation {
    const char* script;
    /// What makes the player ask, unless it does so by itself.
    std::optional<standin::Command> command;
    /// The reply shows soonest, or only, after a restart.
    bool restart = false;
};

const Operation operations[] = {
    {"getDisplayInfo_v4-0-0.php", {}, true},
    {"checkIn.php"},
    {"getCommands.php", {{"BRIGHTNESS", "SETTO", "40"}}},
    {"getCommands.php", {{"DISPLAY", "SCHEDULERESTART", "1"}}},
    {"reRegisterPlayer.php", {{"REREGISTER", "KEY-2"}}},
    {"masterGetSchedule_v4-0-2.php", {{"BASICSCHEDULE", "NEW"}}, true},
    {"newGetBasicSchedule.php", {{"BASICSCHEDULE", "VERIFY"}}},
    {"masterVerify_v4-0-0.php", {{"BASICSCHEDULE", "VERIFY"}}},
    {"verifyMedia_v4-0-0.php", {{"MEDIA", "VERIFY"}}},
    {"getPies.php", {{"PIES", "UPDATE"}}},
    {"getConditionData.php", {{"CONDITIONS", "UPDATE"}}},
    {"getIPAWS.php", {{"IPAWS", "SYNC"}}},
    {"getBrightness.php", {{"BRIGHTNESS", "UPDATE"}}},
    {"getWeather.php"},
    {"sendUncompressedReports_v1-0-0.php"},
};

/// A display that loaded the seed content and played a little an hour ago, and can be put back to
/// that state. The folder stays the same because the tables hold absolute paths.
class Display : public SimulatedPlayer {
public:
    Display() {
        restartDelay.reset();
        server.content = seedContent();
        loadContent();
        run(5s);
        kill();
        switchOn = clock.now() + 1h;
        for (QDirIterator walk(settings.storageFolder, QDir::Files, QDirIterator::Subdirectories);
             walk.hasNext();) {
            const QString file = walk.next();
            files[file] = readFile(file).value();
        }
    }

    /// Starts afresh and has `answer` give every reply to the operation.
    void playThrough(const Operation& operation, const SimulatedNetwork::Handler& answer) {
        reset();
        bool asked = false;
        network.fallback = [&](const SentRequest& request) {
            if (!request.path.endsWith(operation.script))
                return standIn(request);
            asked = true;
            return answer(request);
        };
        if (operation.command)
            server.commands.push_back(*operation.command);
        start();

        // The weather and the reports are asked for late; the wait is skipped rather than played.
        for (int turn = 0; !runUntil([&] { return asked; }, turn == 0 ? 5s : 100ms); ++turn) {
            require(turn < 30, QString("the player asks for ") + operation.script);
            clock.block(10s);
        }
        if (operation.restart) {
            run(200ms);
            start();
        }
        playOnScreen(7);
        // Until the endorsement and the alert are due.
        for (int minute = 0; minute < 3; ++minute)
            skipMinute();
        playOnScreen(5);
        kill();
        network.fallback = standIn;
        requireNoEscapedException(stderrLines);
    }

    const SimulatedNetwork::Handler standIn = network.fallback;

private:
    void playOnScreen(int frames) {
        for (int frame = 0; frame < frames && running(); ++frame) {
            shell().showFullScreen();
            run(350ms);
            QCoreApplication::processEvents();
        }
    }

    /// Far quicker than playing. One long leap would count as a freeze.
    void skipMinute() {
        clock.block(1min);
        run(50ms);
    }

    void reset() {
        QDir(settings.storageFolder).removeRecursively();
        for (const auto& [file, bytes] : files) {
            QDir().mkpath(QFileInfo(file).path());
            replaceFile(file, bytes);
        }
        server = {};
        server.content = seedContent();
        network.forgetSent();
        stderrLines.clear();
        random = Random(1);
        clock.setWallClock(switchOn);
    }

    Instant switchOn;
    std::map<QString, QByteArray> files;
};

Display& display() {
    static Display display;
    return display;
}

} // namespace

void fuzzOne(const QByteArray& input) {
    const AddressedInput reply(input);
    for (const Operation& operation : operations) {
        if (reply.address == operation.script) {
            display().playThrough(operation, [&](auto&) { return SimulatedReply{reply.body}; });
            return;
        }
    }
}

QByteArrayList seeds() {
    QByteArrayList inputs;
    for (const Operation& operation : operations) {
        std::optional<SimulatedReply> reply;
        display().playThrough(operation, [&](const SentRequest& request) {
            if (!reply)
                reply = display().standIn(request);
            return *reply;
        });
        inputs.append(QByteArray(operation.script) + '\n' + reply->body);
    }
    return inputs;
}

} // namespace signage
