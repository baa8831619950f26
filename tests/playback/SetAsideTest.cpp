#include "platform/Files.h"
#include "playback/SetAsideMedia.h"
#include "support/FullDisk.h"
#include "support/SetAsideEntries.h"
#include "support/StoreFixture.h"

#include <QDateTime>
#include <QDir>

#include <csignal>

namespace signage {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

const QString version = versionNumber();

QString keyOf(const char* line) {
    return SetAsideMedia::keyOf(line);
}

class SetAside : public PropertiesFixture {
public:
    /// A run's start mark, `hours` before the test's present.
    QByteArray started(int hours, const QString& of = version) const {
        return "start " + setAsideTime(clock.now() - std::chrono::hours(hours)) + ' ' +
               of.toUtf8() + '\n';
    }

    static QByteArray died(const char* line, int signal = SIGABRT) {
        return QByteArray::number(signal) + ' ' + keyOf(line).toUtf8() + '\n';
    }

    /// A line of the list, for an item set aside `hours` ago.
    QByteArray aside(const char* line, int hours, const QString& by = version) const {
        return setAsideEntry(line, clock.now() - std::chrono::hours(hours), by);
    }

    void write(const char* name, const QByteArray& content) {
        folder.write("storage/" + QString(name), content);
    }

    QByteArray stored(const char* name) const {
        return readFile(properties.getNewFileLocation(name)).value_or("");
    }

    /// The lines of the files among a.mp4 to d.mp4 that are set aside.
    QStringList held(SetAsideMedia& setAside) const {
        QStringList lines;
        for (const char* line : {"a.mp4", "b.mp4", "c.mp4", "d.mp4"}) {
            if (setAside.holds({keyOf(line), line}))
                lines.append(line);
        }
        return lines;
    }
};

// Only two runs in a row that died at one item, both of this version, set it aside; the record then
// keeps the last run's death for the next start to compare with, and this start's mark. Whatever
// else the record holds is passed over.
TEST_F(SetAside, TwoRunsInARowThatDiedAtOneItemSetItAside) {
    struct Case {
        const char* name;
        QByteArray record;
        QStringList held;
        /// What the record keeps of the runs before this one.
        QByteArray kept;
    };
    const Case cases[] = {
        {"two runs in a row",
         started(2) + died("a.mp4") + started(1) + died("a.mp4", SIGSEGV),
         {"a.mp4"},
         ""},
        {"a run between that ended otherwise",
         started(3) + died("a.mp4") + started(2) + started(1) + died("a.mp4"),
         {},
         started(1) + died("a.mp4")},
        {"the second at another item",
         started(2) + died("a.mp4") + started(1) + died("b.mp4"),
         {},
         started(1) + died("b.mp4")},
        {"one death", started(1) + died("a.mp4"), {}, started(1) + died("a.mp4")},
        {"two with nothing on screen", started(2) + "6 \n" + started(1) + "6 \n", {}, ""},
        {"runs of another version",
         started(2, "0.9") + died("a.mp4") + started(1, "0.9") + died("a.mp4"),
         {},
         started(1, "0.9") + died("a.mp4")},
        {"the form of the version before", "6 a.mp4\n11 a.mp4\n", {}, ""},
        {"deaths before any start mark", died("a.mp4") + died("a.mp4"), {}, ""},
        {"cut short and damaged",
         started(2) + died("a.mp4") + started(1) + "6 " + keyOf("a.mp4").left(7).toUtf8() + '\n' +
             QByteArray("\0\0\xff\xfe", 4),
         {},
         ""},
        {"huge, of which the end is read",
         QByteArray(4 << 20, 'x') + '\n' + started(2) + died("a.mp4") + started(1) + died("a.mp4"),
         {"a.mp4"},
         ""},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.name);
        write(SetAsideMedia::recordFile, tried.record);
        write(SetAsideMedia::listFile, "");
        SetAsideMedia setAside(properties.storage, clock, diagnostics, version);
        EXPECT_EQ(held(setAside), tried.held);
        EXPECT_EQ(stored(SetAsideMedia::recordFile), tried.kept + started(0));
    }
}

// An item stays aside for less than a day, until the clock is set back past the time it was set
// aside, or until another version starts. The list may be of any form: what cannot be read sets
// nothing aside.
TEST_F(SetAside, AnItemIsLiftedAfterADayByAClockSetBackAndByAnotherVersion) {
    write(SetAsideMedia::recordFile, "");
    write(SetAsideMedia::listFile, aside("a.mp4", 23) + aside("b.mp4", 24) + aside("c.mp4", -1) +
                                       "a.mp4\nb.mp4\t\t\nc.mp4\n\xff\xfe\n" +
                                       aside("d.mp4", 2, "0.9"));
    SetAsideMedia setAside(properties.storage, clock, diagnostics, version);
    EXPECT_THAT(held(setAside), ElementsAre("a.mp4"));
    clock.advance(1h);
    EXPECT_THAT(held(setAside), IsEmpty());
    // The list is kept without what was lifted.
    EXPECT_EQ(stored(SetAsideMedia::listFile), "");
}

// A skip is reported at the first, and then once an hour, over restarts too.
TEST_F(SetAside, ASkipIsReportedOnceAnHourOverRestarts) {
    write(SetAsideMedia::recordFile, "");
    write(SetAsideMedia::listFile, aside("a.mp4", 2));
    const SetAsideMedia::Item item{keyOf("a.mp4"), "a.mp4"};
    std::vector<bool> due;
    for (const auto later : {0min, 30min, 30min}) {
        clock.advance(later);
        SetAsideMedia setAside(properties.storage, clock, diagnostics, version);
        due.push_back(setAside.reportDue(item));
        due.push_back(setAside.reportDue(item));
    }
    EXPECT_THAT(due, ElementsAre(true, false, false, false, true, false));
}

// The record keeps the deaths until the list that they set an item aside in is kept. On a full
// disk, where nothing can be written, the item is aside from the last death on, for no longer than
// a day however often the player starts.
TEST_F(SetAside, OnAFullDiskAnItemIsAsideForADayFromTheLastDeath) {
    // The record's own time is the wall clock's, which the simulated one follows here.
    clock.setWallClock(fromEpochMillis(QDateTime::currentMSecsSinceEpoch()) + 1s);
    const QByteArray deaths = started(3) + died("a.mp4") + started(2) + died("a.mp4");
    write(SetAsideMedia::recordFile, deaths);
    write(SetAsideMedia::listFile, "");
    const auto startOnAFullDisk = [&] {
        const FullDisk full;
        SetAsideMedia setAside(properties.storage, clock, diagnostics, version);
        return held(setAside);
    };
    EXPECT_THAT(startOnAFullDisk(), ElementsAre("a.mp4"));
    clock.advance(23h);
    EXPECT_THAT(startOnAFullDisk(), ElementsAre("a.mp4"));
    EXPECT_EQ(stored(SetAsideMedia::recordFile), deaths);
    clock.advance(1h);
    EXPECT_THAT(startOnAFullDisk(), IsEmpty());
}

// Where the list alone cannot be kept, this start's mark follows the deaths in the record, and the
// next start sets the item aside from that mark's time on.
TEST_F(SetAside, DeathsStayInTheRecordUntilTheListIsKept) {
    const QByteArray deaths = started(3) + died("a.mp4") + started(2) + died("a.mp4");
    write(SetAsideMedia::recordFile, deaths);
    const QString list = folder.path("storage/" + QString(SetAsideMedia::listFile));
    QDir().mkdir(list);
    {
        SetAsideMedia setAside(properties.storage, clock, diagnostics, version);
        EXPECT_THAT(held(setAside), ElementsAre("a.mp4"));
    }
    EXPECT_EQ(stored(SetAsideMedia::recordFile), deaths + started(0));

    QDir().rmdir(list);
    clock.advance(23h);
    SetAsideMedia setAside(properties.storage, clock, diagnostics, version);
    EXPECT_THAT(held(setAside), ElementsAre("a.mp4"));
    EXPECT_EQ(stored(SetAsideMedia::listFile), aside("a.mp4", 23));
    EXPECT_EQ(stored(SetAsideMedia::recordFile), started(0));
    clock.advance(1h);
    EXPECT_THAT(held(setAside), IsEmpty());
}

} // namespace
} // namespace signage
