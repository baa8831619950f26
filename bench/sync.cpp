/*
 * Measures two parts of a synchronisation: the memory that downloading a large file adds, and the
 * time to parse a master reply and save it to the database. The download runs the loading services
 * on the system's platform against a loopback server, whereas the parsing runs on a simulated
 * platform with a reply built beforehand. Each gets a fresh storage folder and checks that its
 * content arrived whole, raising an error otherwise, so no figure is printed for work that was not
 * done.
 */
#include "bench/support/Figures.h"
#include "bench/support/Usage.h"
#include "content/Database.h"
#include "core/Properties.h"
#include "platform/SystemPlatform.h"
#include "standin/LoopbackServer.h"
#include "standin/Replies.h"
#include "support/EventLoop.h"
#include "support/SimulatedPlatform.h"
#include "sync/LoaderSaveService.h"
#include "sync/LoadingServices.h"
#include "sync/parsers/Parsers.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace signage;

namespace {

// Also fixes how many files the check after saving expects: 1,000 schedules make 5,000.
constexpr int placementsPerSchedule = 5;

/// Unlike the tests' folders, which are in memory, the storage folder is on a real disk.
struct Device {
    Settings settings(const QString& serverHost = "cms.test") const {
        return {.serverHost = serverHost, .storageFolder = storage.path()};
    }

    // The folder is deleted together with the device, so a device is declared before the
    // properties and the database that are given its path, and outlives them.
    QTemporaryDir storage{"/var/tmp/signage-bench-XXXXXX"};
};

/// Schedules for all seven days, in which every placement has a file of its own.
QByteArray masterReplyOf(int schedules) {
    standin::Content content;
    for (int schedule = 0; schedule < schedules; ++schedule) {
        std::vector<standin::Media> media;
        // Numbers run on from one schedule to the next: the first has 1 to 5, the second 6 to 10.
        for (int place = 1; place <= placementsPerSchedule; ++place)
            media.push_back(standin::image(schedule * placementsPerSchedule + place, {}));
        content.addSchedule(std::move(media));
    }
    return standin::masterReply(content, "http://cms.test").toUtf8();
}

/// From the reply's bytes to the commit, replacing content of the same size.
double millisToParseAndSave(int schedules) {
    SimulatedPlatform simulated;
    const Device device;
    Properties properties(device.settings(), simulated.clock, simulated.random);
    Database database(simulated.platform, properties);
    database.start();
    // Built once, outside the timed part, so that making the reply does not count.
    const QByteArray body = masterReplyOf(schedules);
    const auto parseAndSave = [&] {
        const auto load = parseMasterReply(XmlElement::parse(body), properties.storage,
                                           simulated.clock.now(), database.logDatabase);
        LoaderSaveService(database.connection, database.logDatabase).save(load.value());
    };

    // Once untimed, so that the check below has content to count and the timed saves find the
    // database already filled.
    parseAndSave();
    if (std::ssize(database.getCurrentSchedule()) != schedules ||
        std::ssize(database.getAllLocalMedia()) != schedules * placementsPerSchedule)
        throw std::runtime_error("the content was not saved whole");
    const auto iterate = [&](benchmark::State& state) {
        for ([[maybe_unused]] const auto iteration : state)
            parseAndSave();
    };
    // A large reply fits only once into a measurement, so one disturbance would spoil the ratio.
    return std::min(
        {millisPerIteration(iterate), millisPerIteration(iterate), millisPerIteration(iterate)});
}

void measureDownload(Figures& figures) {
    // The 20 MB allowed below is about a fiftieth of this, so a loader that gathered the file in
    // memory before writing it would miss the limit.
    constexpr qint64 size = qint64{1} << 30;
    standin::Content content;
    content.addSchedule({{1, "video", {.name = "large.mp4", .padding = size}}});
    const standin::LoopbackServer server(content);

    SystemPlatform system;
    const Platform& platform = system.platform();
    const Device device;
    Properties properties(device.settings(server.host()), platform.clock, platform.random);
    properties.availableConnection = SecureStatus::UNSECURE;
    Database database(platform, properties);
    database.start();
    LoadingServices loader(platform, properties, database);

    // Taken once the database and the services are set up, so that their memory is not charged to
    // the download. The peak never falls, so the difference is what the download added above the
    // earlier peak.
    const Usage before = Usage::of();
    loader.LoadAllData();
    // The file is looked at only if the wait succeeded within ten minutes, and it must then have
    // its full size on disk.
    if (!pumpUntil([&] { return properties.verifyImmediately; }, 10min) ||
        QFileInfo(*database.getAllLocalMedia().at(0).androidFileLocation).size() != size)
        throw std::runtime_error("the download did not arrive");
    const Usage after = Usage::of();

    figures.atMost("Download of 1 GiB over loopback: peak memory added",
                   after.peakResidentMegabytes - before.peakResidentMegabytes, 20, "MB");
    figures.note("Download of 1 GiB over loopback: time",
                 std::chrono::duration<double>(after.taken - before.taken).count(), "s");
}

} // namespace

int main(int argc, char** argv) {
    // Qt's event loop, which the download needs, requires an application object to exist first.
    const QCoreApplication application(argc, argv);
    Figures figures;

    // First, because the peak of the large replies would hide that of the download.
    measureDownload(figures);

    const double usual = millisToParseAndSave(1'000);
    const double tenfold = millisToParseAndSave(10'000);
    figures.atMost("Parsing and saving 1,000 schedules and 5,000 placements", usual, 1000, "ms");
    figures.note("Parsing and saving ten times as much", tenfold, "ms");
    // Work in proportion to the content would give 10, and 12 leaves some room: 400 ms and 4,400
    // ms give 11, which is met. Time growing with the square of the content would come near 100.
    figures.atMost("Ten times as much, against the first", tenfold / usual, 12, "times");
    return figures.exitStatus();
}
