/*
 * Makes the player's storage fail and checks what stays on the screen, what is billed and which
 * files survive. playForAWhile first brings a healthy player to show three schedules and an alert;
 * then a test fills the disk, makes writes fail, or overwrites part of a database. The bystander
 * records the plays during its watches, so gaps are judged over the bad spell as well as after it.
 * A small disk must be mounted before the player first writes to its folder.
 */
#include "platform/Files.h"
#include "support/Bystander.h"
#include "support/FullDisk.h"
#include "support/ReadOnlyFolder.h"
#include "support/SmallDisk.h"
#include "support/StoreFixture.h"
#include "support/Unprepared.h"

#include <QDirIterator>

namespace signage {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

constexpr int alertID = -100;
constexpr int diskMegabytes = 4;

MATCHER_P(Says, text, "") {
    return arg.contains(text);
}

/// A display with three schedules and a public alert, whose storage is about to fail it.
class StorageFault : public PlayerFixture {
public:
    void playForAWhile() {
        server.content.display["ipawsEnabled"] = true;
        server.content.alerts = {{1, "Flood warning"}};
        for (const int mediaID : {1, 2, 3})
            addSchedule(mediaID);
        runLean();
        enrol();
        start();
        server.announceContent();
        bystander.playable = [this] { return !bystander.plays.empty(); };
        bystander.watch(5min);
        // So that a player that forgot its enrolment could not just take it up again.
        QFile::remove(folder.path("external/display_details.txt"));
    }

    void addSchedule(int mediaID) {
        server.content.addSchedule({standin::image(mediaID, "picture")});
    }

    std::set<int> mediaShownIn(Millis duration) {
        // Marks where the new plays will begin, so a picture that was already up counts only if it
        // is recorded again.
        const std::size_t earlier = bystander.plays.size();
        bystander.watch(duration);
        std::set<int> shown;
        for (const Bystander::Play& play : std::span(bystander.plays).subspan(earlier))
            shown.insert(play.mediaID);
        return shown;
    }

    QStringList storedFiles() const { return QDir(settings.storageFolder).entryList(QDir::Files); }

    QString storage(const QString& name) const { return settings.storageFolder + '/' + name; }

    /// What the player has said beside the rows of its event log.
    QStringList complaints() const {
        QStringList lines = stderrLines;
        lines.removeIf([](const QString& line) { return line.contains(" GMT-"); });
        return lines;
    }

    void expectNoGapAndAFullBill() {
        // Taken before the watch, so that plays up to now have 70 minutes to reach the bill. The
        // longest gap is not reset here and covers earlier watches too.
        const Instant end = clock.now();
        bystander.watch(70min);
        EXPECT_THAT(bystander.billingErrors(end), IsEmpty());
        EXPECT_LT(bystander.longestGap.length, 1s);
        EXPECT_THAT(exits, IsEmpty());
    }

    bool mountSmallDisk() { return disk.emplace(settings.storageFolder, diskMegabytes).mounted(); }

    std::string cannotMount() const {
        // Reads disk, so it may be called only after mountSmallDisk, which leaves the object in
        // place when mounting fails.
        return "No small disk to fill, which takes root: " + disk->failure;
    }

    void fillDisk(qint64 roomLeft = 0) const {
        QFile ballast(storage("ballast.txt"));
        ballast.open(QFile::WriteOnly | QFile::Unbuffered);
        // Asks for 4 << 20 = 4194304 bytes, more than the player's own files leave free, so the
        // write falls short when the disk is full. The unbuffered file's size is then what really
        // fitted, and cutting roomLeft off its end frees that much again. Opening empties an
        // earlier ballast, so repeated calls do not add up.
        ballast.write(QByteArray(diskMegabytes << 20, 'x'));
        ballast.resize(ballast.size() - roomLeft);
    }

    Bystander bystander{*this};
    std::optional<SmallDisk> disk;
};

enum class Cause { FullDisk, FailingWrites, ReadOnlyFolder };

struct Spell {
    const char* name;
    Cause cause;
    /// The player starts when the storage has already failed.
    bool fromTheStart;
    // Part of SQLite's message for this cause, looked for in a line that also names playerDB.db.
    const char* complaint;
};

void PrintTo(const Spell& spell, std::ostream* out) {
    *out << spell.name;
}

class UnwritableStorage : public StorageFault, public testing::WithParamInterface<Spell> {
public:
    // Runs before the test body, so the player's folder lies on the small disk from the start. The
    // other causes need no mount.
    void SetUp() override {
        if (GetParam().cause == Cause::FullDisk && !mountSmallDisk())
            SKIP_UNLESS_CI(cannotMount());
    }

    void refuseWrites() {
        switch (GetParam().cause) {
        case Cause::FullDisk:
            fillDisk();
            break;
        case Cause::FailingWrites:
            failingWrites.emplace();
            break;
        case Cause::ReadOnlyFolder:
            readOnly.emplace(settings.storageFolder);
            break;
        }
    }

    void allowWrites() {
        // Undoes all three causes without asking which one applied, since resetting an empty
        // optional or removing a missing file does nothing.
        failingWrites.reset();
        readOnly.reset();
        QFile::remove(storage("ballast.txt"));
    }

    std::optional<FullDisk> failingWrites;
    std::optional<ReadOnlyFolder> readOnly;
};

INSTANTIATE_TEST_SUITE_P(
    EveryCause, UnwritableStorage,
    testing::Values(Spell{"DiskFillsUp", Cause::FullDisk, false, "disk is full"},
                    Spell{"DiskFullAtStart", Cause::FullDisk, true, "disk is full"},
                    Spell{"WritesFail", Cause::FailingWrites, false, "disk I/O error"},
                    Spell{"FolderTurnsReadOnly", Cause::ReadOnlyFolder, false, "readonly"},
                    Spell{"FolderReadOnlyAtStart", Cause::ReadOnlyFolder, true, "readonly"}));

TEST_P(UnwritableStorage, ThePlayerSaysSoPlaysOnAndCatchesUpWithoutARestart) {
    playForAWhile();
    ASSERT_THAT(complaints(), IsEmpty());
    const QStringList files = storedFiles();

    refuseWrites();
    if (GetParam().fromTheStart)
        start();
    // Schedule 1 goes and 4 comes while nothing can be stored, so 1, 2 and 3 must still be up in
    // the last ten of 90 minutes. Only once writes work again may the set become 2, 3 and 4.
    server.content.schedules.erase(server.content.schedules.begin());
    addSchedule(4);
    server.announceContent();
    bystander.watch(80min);
    const std::set<int> shownMeanwhile = mediaShownIn(10min);
    allowWrites();

    EXPECT_THAT(shownMeanwhile, UnorderedElementsAre(1, 2, 3, alertID));
    EXPECT_THAT(storedFiles(), IsSupersetOf(files));
    EXPECT_THAT(selectTexts(database().connection, "SELECT ready FROM basic_advertisements"),
                Each("1"));
    EXPECT_THAT(complaints(), Contains(AllOf(Says("playerDB.db"), Says(GetParam().complaint))));
    EXPECT_LT(complaints().size(), 100) << "the same lines over and over";

    expectNoGapAndAFullBill();
    // The 70 minutes just watched were the time to catch up, so from here on a recovered player
    // has nothing to complain of.
    stderrLines.clear();
    EXPECT_THAT(mediaShownIn(70min), UnorderedElementsAre(2, 3, 4, alertID));
    EXPECT_THAT(logged(1076), testing::Not(IsEmpty()));
    EXPECT_THAT(complaints(), IsEmpty());
}

// A disk that the player fills by itself ends up like this: small writes still fit, larger ones
// fail.
TEST_F(StorageFault, OnANearlyFullDiskEveryScheduleKeepsItsTurn) {
    if (!mountSmallDisk())
        SKIP_UNLESS_CI(cannotMount());
    // With 1 to 3 from playForAWhile this makes 40, the count expected below once the alert is
    // left out.
    for (int mediaID = 4; mediaID <= 40; ++mediaID)
        addSchedule(mediaID);
    playForAWhile();

    for (qint64 room = 4096; room <= 32768; room += 4096) {
        fillDisk(room);
        std::set<int> shown = mediaShownIn(20min);
        shown.erase(alertID);
        EXPECT_EQ(shown.size(), 40) << "with room for " << room << " bytes";
    }
    QFile::remove(storage("ballast.txt"));
    expectNoGapAndAFullBill();
}

struct Damage {
    const char* name;
    /// Where the garbage begins. The first page of 4096 bytes holds the header and the schema.
    qsizetype from;
};

void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedDatabase : public StorageFault, public testing::WithParamInterface<Damage> {
public:
    /// Runs `meanwhile` in a player that has started on the damaged file, and then puts the file
    /// right under the next.
    void whileDamaged(const char* name, const std::function<void()>& meanwhile) {
        SCOPED_TRACE(name);
        // The player must be down whenever the file is swapped, or it could write over the new
        // bytes.
        kill();
        const QByteArray sound = readFile(storage(name)).value();
        // Keeps the first bytes and pads with garbage to the old length: with 4096 and a file of
        // 20480 bytes, the first page stays and 16384 bytes are spoilt. A file no longer than 4096
        // would come through unchanged.
        const QByteArray damaged = sound.left(GetParam().from).leftJustified(sound.size(), '\xA5');
        replaceFile(storage(name), damaged);
        const QStringList files = storedFiles();
        stderrLines.clear();

        start();
        meanwhile();
        EXPECT_THAT(complaints(), Contains(Says(name)));
        EXPECT_LT(complaints().size(), 20) << "the same lines over and over";
        EXPECT_EQ(storedFiles(), files);
        // Compared inside EXPECT_TRUE, so that a failure does not print two whole databases.
        EXPECT_TRUE(readFile(storage(name)) == damaged) << "not left as it was, for a rescue";

        kill();
        replaceFile(storage(name), sound);
        start();
    }
};

INSTANTIATE_TEST_SUITE_P(WhollyOrInPart, DamagedDatabase,
                         testing::Values(Damage{"Header", 0}, Damage{"Pages", 4096}));

TEST_P(DamagedDatabase, OfLogReportsOrAlertsKeepsNothingOffTheScreen) {
    playForAWhile();
    for (const char* name : {StorageFolder::logDatabase, StorageFolder::reportDatabase,
                             StorageFolder::alertDatabase}) {
        whileDamaged(name, [this] {
            EXPECT_THAT(mediaShownIn(30min), UnorderedElementsAre(1, 2, 3, alertID));
            EXPECT_THAT(logged(1076), testing::Not(IsEmpty()));
        });
    }
    // Covers all three damaged spells, since the bystander is not reset between them.
    EXPECT_LT(bystander.longestGap.length, 1s);
    EXPECT_THAT(exits, IsEmpty());
}

TEST_P(DamagedDatabase, OfContentCostsNoFile) {
    playForAWhile();
    // Time passes without the bystander, so no gap is counted while the content database is
    // damaged; whileDamaged itself checks that the files stay.
    whileDamaged(StorageFolder::contentDatabase, [this] { run(30min); });
    EXPECT_THAT(mediaShownIn(1min), UnorderedElementsAre(1, 2, 3));
}

} // namespace
} // namespace signage
