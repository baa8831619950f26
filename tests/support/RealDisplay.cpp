/*
 * Joins a loopback server, a test screen and the real player program, then polls the screen's
 * pixels or the player's output until a condition holds. The server comes first, as the player's
 * settings need its host.
 */
#include "support/RealDisplay.h"

#include "support/Pictures.h"

#include <QDeadlineTimer>

namespace signage {

using namespace std::chrono_literals;

RealDisplay::RealDisplay(standin::Content content, QSize size, Start start)
    : server(std::move(content)), ownScreen(openTestScreen(size)), screen(*ownScreen),
      player(server->host(), screen), middle(size.width() / 2, size.height() / 2) {
    // The content gets the screen's size, and the player its enrolment, before the program starts.
    server->with([&](standin::ContentServer& standIn) {
        standIn.content.display["displayWidth"] = size.width();
        standIn.content.display["displayHeight"] = size.height();
        standIn.announceContent();
        if (start == Enrolled)
            player.enrol(standIn.content.serialID);
    });
    player.start();
}

void RealDisplay::await(const std::function<bool()>& done, std::chrono::milliseconds patience) {
    const QDeadlineTimer deadline(patience);
    while (!done()) {
        // Checked after `done`, so a condition that holds counts even if the player has ended.
        if (!player.process.running())
            throw std::runtime_error("The player ended:\n" + player.output().toStdString());
        if (deadline.hasExpired())
            throw std::runtime_error("Waited in vain:\n" + player.output().toStdString());
        std::this_thread::sleep_for(1ms);
    }
}

void RealDisplay::awaitColour(QRgb expected) {
    await([&] { return nearColour(colour(), expected); });
}

void RealDisplay::awaitVerifiedContent() {
    // The output is kept across restarts, so a line from an earlier start counts as well.
    await([&] { return player.output().contains("Verified Correct"); });
}

} // namespace signage
