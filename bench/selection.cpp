// The cost of choosing a package among 7,000 schedule rows, of finding that there is none, and of
// looking through all of them for anything that can show.

#include "bench/support/Figures.h"
#include "content/Database.h"
#include "support/ScheduleRows.h"
#include "support/StoreFixture.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

using namespace signage;

namespace {

constexpr int schedules = 1000;
constexpr const char* groups[] = {"city", "school", "tarvine", "sponsor"};

/// Schedules for every day from 06:00 to 22:00, a row for each weekday and three media each.
struct Store : SimulatedPlatform {
    explicit Store(const char* scheduleType) {
        properties.scheduleType = scheduleType;
        database.start();
        connection.transaction([this] {
            for (int id = 1; id <= schedules; ++id) {
                addScheduleRows(connection, id,
                                {{"type", groups[id % 4]},
                                 {"dayStartingTime", 6 * 3600},
                                 {"dayEndingTime", 22 * 3600},
                                 {"maxRotationFrequency", 1 + id % 3}});
                addPackageRows(connection, 100 + id, "single_linear", {id, -id, schedules + id});
            }
        });
        clock.block(1min);
    }

    void rejectPackages(int count) {
        for (int id = 1; id <= count; ++id)
            addConditionRow(connection, 100 + id, 1, "GT", "70");
    }

    /// Each selection follows `prepare`, which is not timed.
    double selectionMillis(const char* prepare) {
        return millisPerIteration([&](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                connection.query(prepare);
                state.ResumeTiming();
                if (!database.returnNextBasicAdvertisement2())
                    throw std::logic_error("nothing was selected");
            }
        });
    }

    /// Looks through the whole schedule for something that can show, where nothing can: what the
    /// display loop does at each turn of an item set aside where it must play after all.
    double surveyMillis() {
        return millisPerIteration([&](benchmark::State& state) {
            for (auto _ : state) {
                // Each media's file is looked for, as the display loop does, and is missing.
                const auto shows = [this](const Media& media) {
                    return QFileInfo::exists(
                        properties.getNewFileLocation(numberText(media.mediaID) + ".dat"));
                };
                if (database.scheduleOffers(shows))
                    throw std::logic_error("something was found to show");
            }
        });
    }

    /// Asks at every 50 ms tick for two hours.
    void reportIdling(Figures& figures, const std::string& what) {
        constexpr Millis span = 2h;
        const Instant begin = clock.now();
        const std::int64_t changes = connection.totalChanges();
        const double millis = millisPerIteration([&](benchmark::State& state) {
            for (auto _ : state) {
                for (clock.setWallClock(begin); clock.now() < begin + span; clock.block(50ms))
                    database.returnNextBasicAdvertisement2();
            }
        });
        figures.atMost(what, millis / span.count() * 100, 1, "% of a core");
        figures.atMost(what + ", written", static_cast<double>(connection.totalChanges() - changes),
                       0, "rows");
    }

    TempFolder folder;
    Properties properties{testSettings(folder), clock, random};
    Database database{platform, properties};
    SqlConnection& connection = database.connection;
};

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    constexpr const char* allDue =
        "UPDATE basic_advertisements SET played = 0, rotationFrequency = 0";
    constexpr const char* justLoaded =
        "UPDATE basic_advertisements SET played = 1, rotationFrequency = 1";

    Figures figures;
    for (const std::string type : {"basic", "kav"}) {
        Store store(type.c_str());
        figures.atMost(type + ": selection among 7,000 rows", store.selectionMillis(allDue), 20,
                       "ms");
        figures.atMost(type + ": with a rotation reset", store.selectionMillis(justLoaded), 20,
                       "ms");
        figures.atMost(type + ": survey of 3,000 media, none of which can show",
                       store.surveyMillis(), 20, "ms");
        store.rejectPackages(type == "kav" ? 4 * 18 : 18);
        figures.atMost(type + ": with a reset and 18 rejections", store.selectionMillis(justLoaded),
                       20, "ms");

        store.rejectPackages(schedules);
        store.reportIdling(figures, type + ": every package rejected");
        store.clock.setWallClock(fromLocal({2024, 6, 4, 2, 30}));
        store.reportIdling(figures, type + ": idle night");
    }
    return figures.exitStatus();
}
