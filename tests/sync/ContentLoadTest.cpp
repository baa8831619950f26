#include "sync/SyncFixture.h"

namespace signage {
namespace {

using standin::Fault;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

class ContentLoading : public SyncFixture {
public:
    // The values are picked to be easily spoilt on the way: the colour is too large for a signed
    // 32-bit integer, the condition holds a quote that would end an SQL string, and the day is in
    // lower case where the table has "TUE".
    ContentLoading() {
        const standin::DoodleAsset logo{.type = "image",
                                        .box = {1, 2, 3, 4},
                                        .file = {"logo.png", "logo"},
                                        .fields = {{"fontColor", 4294901760U}, {"bold", true}},
                                        .animations = {{"fadeIn", standin::Animation::First, 1.5}}};
        standin::Schedule& schedule =
            content.addSchedule({standin::image(1, "one", 7.5), standin::doodle(2, {logo})});
        schedule.days = {"tue"};
        schedule.rotationFrequency = 3;
        schedule.package.conditions = {{9, "ET", "it's"}};
        content.endorsements = {{77, {"promo.mp4", "promo"}, "video"}};
    }

    // A snapshot of the seven tables in a fixed order, so that two of them can be compared as a
    // whole.
    std::vector<SqlRows> tables() {
        std::vector<SqlRows> all;
        for (const std::string table : {"basic_advertisements", "media_packages", "media",
                                        "conditions", "doodleAssets", "animations", "endorsements"})
            all.push_back(database.query("SELECT * FROM " + table));
        return all;
    }

    /// The values of a statement's first row, separated by blanks.
    QString firstRow(std::string_view statement) {
        const SqlRows rows = database.query(statement);
        QStringList texts;
        // A NULL becomes "-", which keeps the columns countable in the expected text.
        for (const SqlValue& value : rows.at(0).values())
            texts.append(value.text().value_or("-"));
        // The storage folder's path is shortened to "S", so the expected rows do not depend on
        // where it lies.
        return texts.join(' ').replace(properties.storage.path(), "S");
    }

    // Shares no media ID with the constructor's content, so a table would differ if any of it were
    // stored.
    void replaceContent() {
        content = {};
        content.addSchedule({standin::image(5, "five")});
    }
};

TEST_F(ContentLoading, FillsTheSevenTablesAndFetchesEveryKindOfFile) {
    ASSERT_TRUE(load());

    EXPECT_EQ(network.sent(masterPath).at(0).raw.body,
              "displaySerialID=SERIAL-1&playerMode=actual");
    EXPECT_EQ(firstRow("SELECT * FROM basic_advertisements"),
              "1 1 1577854800000 4102462799000 1 TUE 0 86399 1 3 101 1 1 - - " + stamp +
                  " 1 city 0 0");
    EXPECT_EQ(firstRow("SELECT * FROM media_packages"), "101 full_linear 1 0");
    EXPECT_EQ(firstRow("SELECT * FROM media").replace(stamp, "T"),
              "1 app-storage:/1_T.png image1.png image 7.5 1 1 101 0 null 0 - T 0 1920 1080 "
              "S/1_T.png 0");
    EXPECT_EQ(firstRow("SELECT * FROM conditions"), "9 101 ET it's play 0 0");
    EXPECT_EQ(firstRow("SELECT entityID, doodleID, x, y, width, height, fontColor, bold, italic, "
                       "effect, mediaFileLocation, androidFileLocation, timelinePlayLength, "
                       "pendingSave FROM doodleAssets"),
              "200 2 1 2 3 4 4294901760 1 0 null app-storage:/doodlesMedia/doodle_200.png "
              "S/doodlesMedia/doodle_200.png 1.5 0");
    EXPECT_EQ(firstRow("SELECT * FROM animations"), "- 1 fadeIn 1 1.5 fadeIn 1 200 2 - 0");
    EXPECT_EQ(firstRow("SELECT * FROM endorsements"),
              "1 77 S/endorsements/77.mp4 promo.mp4 - video 0 " + stamp + " 0");

    // Media files carry the update stamp in their names, while the doodle asset and the
    // endorsement are named by ID alone.
    EXPECT_THAT(files(), ElementsAre("1_" + stamp + ".png", "2_" + stamp + ".png",
                                     "doodlesMedia/doodle_200.png", "endorsements/77.mp4"));
    EXPECT_EQ(readFile(pathOf("endorsements/77.mp4")), "promo");
    EXPECT_THAT(logged(1112), SizeIs(4));
    EXPECT_FALSE(properties.updatePies);
}

TEST_F(ContentLoading, ReplacesOldRowsAndLeftoversAndEmptiesTheTableOfAMissingList) {
    load();
    const std::vector<SqlRows> first = tables();
    // Leftovers in both states of pendingSave, set and NULL. The next load has to remove both and
    // must not add to the rows that it stores again.
    database.query("INSERT INTO media (mediaID, pendingSave) VALUES (8, 1), (9, NULL)");
    load();
    EXPECT_EQ(tables(), first);

    // A complete reply with an empty schedule list and no endorsement list at all. Both count as
    // "nothing there", so all seven tables end up empty.
    network.on(masterPath, {"<data><schedules/></data>"});
    EXPECT_TRUE(load());
    EXPECT_THAT(tables(), testing::Each(IsEmpty()));
    // The sweep that follows takes the media and doodle files but leaves the endorsements folder
    // alone.
    EXPECT_THAT(files(), ElementsAre("endorsements/77.mp4"));
}

TEST_F(ContentLoading, ADroppedCutOffOrNonsensicalReplyChangesNoTable) {
    load();
    const std::vector<SqlRows> before = tables();
    const QStringList filesBefore = files();
    replaceContent();
    // With this type, a load that gets past the reply sets updatePies even if a file then fails,
    // so the flag staying false shows that the load stopped earlier.
    properties.scheduleType = "kav";
    const auto expectNoChange = [&] {
        EXPECT_FALSE(load());
        EXPECT_EQ(tables(), before);
        EXPECT_EQ(files(), filesBefore);
        EXPECT_FALSE(properties.updatePies);
        // Half an hour is as long as a request may take, so one that got no answer is over before
        // the next load, which would otherwise send nothing.
        clock.advance(30min);
    };

    for (const Fault::Kind kind : {Fault::Unreachable, Fault::Silence, Fault::Stall, Fault::CutOff,
                                   Fault::Status, Fault::Nonsense}) {
        SCOPED_TRACE(kind);
        server.faults[masterPath] = {kind};
        expectNoChange();
    }
    // The last two are near misses: a valid schedule list beside a broken endorsement list, and a
    // document without its closing tag. Had either been accepted, the empty schedule list would
    // have emptied tables.
    for (const char* body :
         {"", "<html><body>Sign in</body></html>", "<data/>", "<data>busy</data>",
          "<data><schedules/><endorsements>failed</endorsements></data>", "<data><schedules/>"}) {
        SCOPED_TRACE(body);
        network.on(masterPath, {body});
        expectNoChange();
    }
    // One good load, six faults and six bodies make 13, so no failed request was repeated.
    EXPECT_THAT(network.sent(masterPath), SizeIs(13));
}

TEST_F(ContentLoading, OneRequestRunsAtATimeAndMayTakeHalfAnHour) {
    server.faults[masterPath] = {.kind = Fault::Late, .delay = 29min};
    EXPECT_FALSE(load());
    // The first request is still waiting for its answer, so this call must not send another.
    EXPECT_FALSE(load());
    clock.advance(29min);

    EXPECT_THAT(network.sent(masterPath), SizeIs(1));
    EXPECT_TRUE(properties.verifyImmediately);
}

TEST_F(ContentLoading, ARowThatCannotBeStoredIsReportedAndSkipped) {
    std::vector<standin::Media>& media = content.schedules[0].package.media;
    media[0].lastUpdated = "13/09/2020";
    media[1].doodleAssets[0].fields["boundsX"] = QVariant();
    // Makes the database itself refuse each animation, as opposed to the two values above, which
    // are unusable before they reach it.
    database.query("CREATE TRIGGER picky BEFORE INSERT ON animations "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // Rows that are skipped do not fail the load.
    EXPECT_TRUE(load());

    EXPECT_THAT(select("SELECT mediaID FROM media"), ElementsAre("2"));
    EXPECT_THAT(select("SELECT mediaID FROM endorsements"), ElementsAre("77"));
    // Without a usable lastUpdated the name has no stamp, yet the file is fetched although its row
    // was skipped.
    EXPECT_TRUE(files().contains("1.png"));
    EXPECT_THAT(logged(1144),
                ElementsAre("Media Saver - There was an error saving one of the media "
                            "files (data) No usable value for lastUpdated"));
    // The animation is tried even though its doodle asset was refused just before, hence two
    // reports.
    EXPECT_THAT(logged(1150),
                ElementsAre("Doodle Saver - There was an error saving one of the doodles No usable "
                            "value for boundsX",
                            "Doodle Saver - There was an error saving one of the doodle animations "
                            "for doodleID: 2 playerDB.db: refused"));
}

TEST_F(ContentLoading, AFailedSaveKeepsAllTheOldContentAndItsFiles) {
    load();
    const std::vector<SqlRows> before = tables();
    const QStringList filesBefore = files();
    // With nothing left to fetch, a load that went on would sweep.
    content = {};
    // Image 1 is already on disk from the first load. The long condition needs more room than the
    // old rows leave free.
    content.addSchedule({standin::image(1, "one")}).package.conditions = {
        {1, "ET", QString(200'000, 'x')}};
    const auto expectRolledBack = [&](int code, const char* text) {
        EXPECT_FALSE(load());
        EXPECT_EQ(tables(), before);
        EXPECT_EQ(files(), filesBefore);
        ASSERT_THAT(logged(code), SizeIs(1));
        EXPECT_THAT(logged(code)[0].toStdString(), StartsWith(text));
    };

    // A full disk.
    database.query("PRAGMA max_page_count=1");
    // SQLite never sets the limit below the file's present size, so a limit of 1 page forbids any
    // growth. The long condition is the first thing that does not fit, which is why its saver
    // reports the error.
    expectRolledBack(1148, "Condition Saver - General Save Error: ");
    EXPECT_TRUE(stderrLines.join('\n').contains("disk is full"));
    database.query("PRAGMA max_page_count=1000000");

    // A reader that blocks the commit.
    SqlConnection reader;
    reader.open(pathOf(StorageFolder::contentDatabase));
    // The open read transaction keeps its shared lock after the query. The rows can then be
    // written but not committed, so the error comes from the schedule saver, which is reported
    // under another code.
    reader.transaction([&] {
        reader.query("SELECT * FROM media");
        expectRolledBack(1139, "Schedule Saver - General Save Error: ");
    });

    // The same content loads once the reader has let go, so nothing of the two failures lingers.
    EXPECT_TRUE(load());
    EXPECT_THAT(select("SELECT mediaID FROM media"), ElementsAre("1"));
}

TEST_F(ContentLoading, SchedulesBecomeReadyOnlyWhenEveryFileHasArrivedButPiesAreUpdatedAnyway) {
    properties.scheduleType = "kav";
    // Clears the flag at every request, the file requests included. A 1 found later must therefore
    // have been written after the last file was asked for.
    server.onRequest = [this](const standin::Request&) {
        database.query("UPDATE basic_advertisements SET ready=0");
    };
    server.faults["/promo.mp4"] = {Fault::CutOff};
    EXPECT_FALSE(load());
    EXPECT_THAT(select("SELECT ready FROM basic_advertisements"), ElementsAre("0"));
    // The flag is set although the load failed for want of a file.
    EXPECT_TRUE(properties.updatePies);

    server.faults.clear();
    EXPECT_TRUE(load());
    EXPECT_THAT(select("SELECT ready FROM basic_advertisements"), ElementsAre("1"));
}

} // namespace
} // namespace signage
