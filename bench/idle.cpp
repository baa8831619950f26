// What the real program costs while the picture stands still, and while nothing is scheduled.

#include "bench/support/Figures.h"
#include "bench/support/Usage.h"
#include "platform/Files.h"
#include "support/Pictures.h"
#include "support/RealDisplay.h"

#include <QCoreApplication>
#include <QtEndian>

using namespace signage;
using namespace std::chrono_literals;

namespace {

constexpr QSize fullHd{1920, 1080};

standin::Content clockOverStill() {
    standin::Content content;
    content.addSchedule({standin::image(1, imageBytes(0x204080, fullHd), 3600)});
    content.schedules[0].package.media[0].feedType = "time";
    for (int hour = 0; hour < 24; ++hour)
        content.brightness[QTime(hour, 0).toString("HH:mm")] = 100;
    return content;
}

/// SQLite counts the transactions that changed a file in that file's header.
quint32 commitsTo(const QString& database) {
    constexpr int changeCounter = 24;
    return qFromBigEndian<quint32>(readFile(database).value().constData() + changeCounter);
}

struct Minute {
    double cpuPercent;
    double commitsBesideCheckIn;
};

/// A whole minute holds one of everything that recurs: a check-in, a watchdog tick, a new time.
Minute watchOneMinute(standin::Content content) {
    RealDisplay display(std::move(content), fullHd);
    display.awaitVerifiedContent();
    std::this_thread::sleep_for(5s);

    const auto process = static_cast<pid_t>(display.player.process.processId());
    const QString database = display.player.storage("playerDB.db");
    display.server->with([](standin::ContentServer& server) { server.forgetReceived(); });
    const quint32 commitsBefore = commitsTo(database);
    const Usage before = Usage::of(process);
    std::this_thread::sleep_for(1min);

    const auto checkIns = display.server->with(
        [](standin::ContentServer& server) { return server.received("checkIn.php").size(); });
    return {Usage::of(process).cpuPercentSince(before),
            commitsTo(database) - commitsBefore - static_cast<double>(checkIns)};
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    Figures figures;

    standin::Content content = clockOverStill();
    figures.atMost("Still picture with the clock: CPU", watchOneMinute(content).cpuPercent, 1,
                   "% core");

    // The real player runs at midday.
    content.schedules[0].dayStart = "03:00:00";
    content.schedules[0].dayEnd = "04:00:00";
    const Minute night = watchOneMinute(content);
    figures.atMost("Idle night: CPU", night.cpuPercent, 1, "% core");
    figures.atMost("Idle night: writes to playerDB.db beside the check-in stamp",
                   night.commitsBesideCheckIn, 0, "a minute");
    return figures.exitStatus();
}
