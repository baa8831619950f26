/*
 * Runs the display loop over packages that hold doodles, whose layers are rows of `doodleAssets`,
 * and checks the colour in the middle of the window, the number of doodle objects and the stored
 * plays. Each test fills the tables, calls `start` and then moves the test clock on itself. Red
 * stands for a media file of its own, green for the doodle's picture and blue for the background
 * beneath it.
 */
#include "LoopFixture.h"
#include "support/SetAsideEntries.h"

#include <QFile>

namespace signage {
namespace {

using testing::AllOf;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class DoodlePlayback : public LoopFixture {
public:
    /// A layer over the whole display. The higher its number, the lower it lies.
    void addLayer(int doodleID, int layerID, int version, SqlFields fields) {
        const SqlFields common = {{"doodleID", doodleID}, {"entityID", layerID},
                                  {"layerID", layerID},   {"formatVersion", version},
                                  {"width", 160},         {"height", 90}};
        // These are appended, not merged, so a caller that also passes `width` would name that
        // column twice.
        fields.insert(fields.end(), common.begin(), common.end());
        insertRow(database.connection, "doodleAssets", fields);
    }

    // The colour in the middle tells which layer is seen: green while the picture covers it, blue
    // once it has faded or shrunk. The file name does not depend on `doodleID`, so two such
    // doodles would share one picture.
    void addPictureDoodle(int doodleID) {
        addLayer(doodleID, 1000, 4, {{"type", "background"}, {"backgroundColor", blue}});
        picturePath = folder.write("storage/doodlesMedia/doodle_1.png", imageBytes(green));
        addLayer(doodleID, 1, 4,
                 {{"type", "image"},
                  {"mediaFileLocation", picturePath},
                  {"androidFileLocation", picturePath}});
    }

    // Returns within 50 ms of a new row in the report database. There is no limit, so it must not
    // be used where no play gets recorded.
    void runToNextPlay() {
        const qsizetype before = plays().size();
        while (plays().size() == before)
            clock.advance(50ms);
    }

    int objects() const { return layers.newDoodleScreen.getNumberOfDoodleAssets(); }

    QString picturePath;
};

TEST_F(DoodlePlayback, ChangesToAndFromADoodleWithoutAFlash) {
    addPackage(1, {{11, 1}, {12, 1, "doodle"}});
    addPictureDoodle(12);
    start();
    for (const QRgb colour : {red, green, red}) {
        EXPECT_EQ(settledColour(), colour);
        EXPECT_FALSE(stage.holdingPicture());
        EXPECT_EQ(objects(), colour == green ? 2 : 0);
        // The next media is now the current one, but its decoders have not been waited for, so the
        // old colour must still stand.
        secondsToNextMedia();
        EXPECT_EQ(colourShown(), colour);
    }
}

TEST_F(DoodlePlayback, ADoodleThatFollowsItselfRunsOnUntilItsRecordsChange) {
    addPackage(1, {{12, 1, "doodle"}});
    addPictureDoodle(12);
    start();
    awaitDecoders(stage);
    // Read after the first load has finished, so that only a clear made for the repeat can change
    // the count.
    const int clears = properties.doodleScreenRefreshCount;
    runToNextPlay();
    EXPECT_EQ(properties.doodleScreenRefreshCount, clears);
    EXPECT_FALSE(layers.newDoodleScreen.loading());

    // At 10 wide instead of 160, the picture no longer reaches the middle, and the background
    // shows there. Both layers remain, hence still two objects.
    database.query("UPDATE doodleAssets SET width = 10 WHERE layerID = 1");
    runToNextPlay();
    EXPECT_EQ(settledColour(), blue);
    EXPECT_EQ(objects(), 2);
}

TEST_F(DoodlePlayback, AnAnimatedDoodleRunsAgainWithOneObjectPerLayerForItsFullLength) {
    addPackage(1, {{12, 3, "doodle"}});
    addPictureDoodle(12);
    database.query("UPDATE doodleAssets SET timelinePlayLength = 1 WHERE layerID = 1");
    insertRow(database.connection, "animations",
              {{"doodleAssetID", 1}, {"identifier", "fadeout"}, {"playLength", 1}});
    start();
    for (int play = 0; play < 3; ++play) {
        EXPECT_EQ(settledColour(), green);
        EXPECT_EQ(objects(), 2);
        // The fade lasts 1 second of a 3 second play, so at 2 seconds the picture is gone while
        // the doodle still runs.
        clock.advance(2s);
        EXPECT_EQ(colourShown(), blue);
        runToNextPlay();
    }
    EXPECT_THAT(plays("round(play_length)"), ElementsAre("3", "3", "3"));
}

TEST_F(DoodlePlayback, AnOlderDoodleGetsItsLivePartsOnceItsOwnPictureHasLoaded) {
    addPackage(1, {{12, 1, "doodle"}});
    addLayer(12, 1, 3,
             {{"type", "text"},
              {"dynamicText", 1},
              {"dynamicTextType", "time"},
              {"dynamicFormat", "JJ"},
              {"fontSize", 10}});
    start();
    // Nothing has waited for the decoders yet. After `settledColour` the text layer is there, and
    // repeats must not add a second one.
    EXPECT_EQ(objects(), 0);
    for (int play = 0; play < 3; ++play) {
        EXPECT_EQ(settledColour(), red);
        EXPECT_EQ(objects(), 1);
        runToNextPlay();
    }
}

TEST_F(DoodlePlayback, ADoodleWithAMissingFileEndsAtOnceUnseenAndUnrecorded) {
    addPackage(1, {{11, 1}, {12, 30, "doodle"}});
    addPictureDoodle(12);
    QFile::remove(picturePath);
    start();
    awaitDecoders(stage);
    secondsToNextMedia();
    EXPECT_EQ(settledColour(), red);
    // One step of 50 ms, not the 30 seconds the doodle was given.
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 0.05);
    EXPECT_EQ(colourShown(), red);
    EXPECT_THAT(plays(), ElementsAre("11"));
}

// Nor does it count as something else that can play, for an item set aside beside it; a doodle of
// layers alone, with no file of its own, does.
TEST_F(DoodlePlayback, AnItemSetAsidePlaysWhereTheOnlyOtherIsADoodleWithAMissingFile) {
    folder.write("storage/" + QString(SetAsideMedia::listFile),
                 setAsideEntry("11.dat", clock.now()));
    // With the picture file gone, item 11 has to play although it is set aside. With only its
    // media file locations cleared, the doodle can play and 11 stays out.
    for (const bool whole : {false, true}) {
        SCOPED_TRACE(whole);
        emptySchedule();
        addPackage(1, {{11, 1}, {12, 2, "doodle"}});
        addPictureDoodle(12);
        if (whole)
            database.query("UPDATE media SET fileLocation = NULL, androidFileLocation = NULL "
                           "WHERE mediaID = 12");
        else
            QFile::remove(picturePath);
        // Plays of the first round are still stored in the second, so `before` marks where this
        // round begins.
        const qsizetype before = startAnew();
        clock.advance(7s);
        // `Each` also accepts an empty list, so `Not(IsEmpty())` is what proves that something
        // played.
        EXPECT_THAT(plays().mid(before), AllOf(Not(IsEmpty()), Each(whole ? "12" : "11")));
        if (!whole) {
            EXPECT_EQ(settledColour(), red);
        }
    }
}

} // namespace
} // namespace signage
