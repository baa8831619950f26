/*
 * Runs the display loop against a simulated clock, network and database with real image and video
 * decoding, and checks what is shown, for how long and what is recorded. A test stores packages,
 * starts the loop and steps from item to item with secondsToNextMedia(). The loop moves in ticks
 * of 50 ms, which is why an item of 5 seconds is expected to last 5.05. Video needs real time as
 * well, so tests wait for decoders or pump the event loop before they look at the screen. CatchUp
 * and EndorsementHandler are also tested on their own.
 */
#include "LoopFixture.h"
#include "support/EventLoop.h"
#include "support/SetAsideEntries.h"

namespace signage {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

class DisplayLoop : public LoopFixture {
public:
    /// Leaves the item of this file set aside from now on, for the loop's start to find.
    void setAsideNow(const QString& file) {
        // Entries add up and the whole list is written again, so a second call keeps the first
        // file set aside. A test that starts over has to clear the list.
        listed += setAsideEntry(file, clock.now());
        folder.write("storage/" + QString(SetAsideMedia::listFile), listed);
    }

    QByteArray listed;

    // The end comes from the decoder and not from the simulated clock, so the loop's own time need
    // not move while this waits.
    void playVideoToItsEnd() {
        awaitDecoders(stage);
        ASSERT_TRUE(pumpUntil([&] { return !layers.videoDisplays[0].playing(); }));
    }
};

TEST_F(DisplayLoop, PlaysTheRotationAndRecordsEveryPlay) {
    addPackage(1, {{11, 5}, {12, 2, "image", imageBytes(green)}});
    addPackage(2, {{21, 3, "image", imageBytes(blue)}});
    start();
    EXPECT_FALSE(properties.noAdvertisementsToPlay());

    for (const QRgb colour : {red, green, blue, red}) {
        // The colour has to settle before the change; the pixels checked after it are still those
        // of the outgoing item.
        EXPECT_EQ(settledColour(), colour);
        secondsToNextMedia();
        EXPECT_THAT(properties.screenPixels, Each(colour));
    }
    EXPECT_EQ(std::tuple(playing(), properties.currentMediaPackagePlaying,
                         properties.currentSchedulePlaying, properties.currentMediaPlayLength),
              std::tuple(12, 1, 1001, 2.0));
    EXPECT_EQ(properties.lastPixelChange, clock.now());
    // Starts are cut to whole seconds: the items begin at 0, 5.05, 7.10 and 10.15 seconds, written
    // as 0, 5, 7 and 10.
    EXPECT_THAT(plays("printf('%d/%d/%d %s at %s, %g of %g', instance_id, package_id, media_id, "
                      "media_alias, sql_start_date_time, play_length, scheduled_play_length)"),
                ElementsAre("1001/1/11 advert-11.dat at 2024-6-3 10:0:0, 5.05 of 5",
                            "1001/1/12 advert-12.dat at 2024-6-3 10:0:5, 2.05 of 2",
                            "1002/2/21 advert-21.dat at 2024-6-3 10:0:7, 3.05 of 3",
                            "1001/1/11 advert-11.dat at 2024-6-3 10:0:10, 5.05 of 5"));
    EXPECT_THAT(stderrLines, IsEmpty());
}

TEST_F(DisplayLoop, DatesAPackageFirstPlayForTheServerFromWhenItWasShown) {
    // Without a spacing, alerts make every change of item ask the content database.
    properties.ipawsEnabled = true;
    addPackage(1, {{11, 5}, {12, 5}});
    start();
    bool slow = false;
    // The flag is cleared by the first statement it slows, so a change of item loses two seconds
    // once, however many queries it makes.
    database.connection.onActivity = [&](bool running) {
        if (running && std::exchange(slow, false))
            clock.block(2s);
    };
    for (int change = 0; change < 3; ++change) {
        clock.advance(1s);
        slow = change < 2;
        secondsToNextMedia();
    }
    // The second and third starts lie seven seconds apart: 5.05 of play and 2 of waiting for the
    // database, which counts in neither play's length.
    EXPECT_THAT(
        plays("printf('%s %g', sql_start_date_time, play_length)"),
        ElementsAre("2024-6-3 10:0:0 5.05", "2024-6-3 10:0:5 5.05", "2024-6-3 10:0:12 5.05"));
}

TEST_F(DisplayLoop, SavesPlaysOnlyInActualModeWithReportingAndInTheChosenForm) {
    addPackage(1, {{11, 1}, {12, 1}});
    start();
    // The settings are changed while an item is on screen and decide what happens to its record
    // when it ends: 11 is lost to the demo mode, 12 to reporting being off, and the second play of
    // 11 goes to the report file instead of the usual table.
    properties.playerMode = "demo";
    secondsToNextMedia();
    properties.playerMode = "actual";
    properties.reporting = false;
    secondsToNextMedia();
    properties.reporting = true;
    properties.sendHourlyReport = 2;
    secondsToNextMedia();

    EXPECT_THAT(plays(), IsEmpty());
    SqlConnection file;
    file.open(properties.getNewFileLocation(StorageFolder::reportDatabase));
    EXPECT_THAT(selectTexts(file, "SELECT media_id FROM COMPRESSED_REPORTS"), ElementsAre("11"));
}

TEST_F(DisplayLoop, KeepsAnHourFromBeingUploadedWhileOneOfItsPlaysIsOnScreen) {
    properties.playerOnline = true;
    clock.setWallClock(fromLocal({2024, 6, 3, 10, 59, 40}));
    addPackage(1, {{11, 5}, {12, 120}});
    start();
    const auto uploads = [&] { return network.sent("sendUncompressedReports_v1-0-0.php"); };

    // Item 12 runs from 10:59:45 to about 11:01:45, so at 11:01:40 the play that began in the old
    // hour has no record yet. Uploading that hour now would leave it out; 25 seconds later it is
    // included.
    clock.advance(120s);
    EXPECT_THAT(uploads(), IsEmpty());
    clock.advance(25s);
    ASSERT_FALSE(uploads().empty());
    EXPECT_TRUE(uploads().front().form["data"].contains("advert-12"));
}

TEST_F(DisplayLoop, HoldsAFullVideoUntilItCompletesOrForThreeSecondsMore) {
    addPackage(1, {{11, 30, "video", videoBytes()},
                   {12, 30, "video", videoBytes({.colour = green, .length = 10min})},
                   {13, 30, "video", "no video at all"},
                   {14, 30}});
    start();
    EXPECT_TRUE(properties.videoStatus);
    ASSERT_TRUE(pumpUntil([&] { return playing() == 12; }));
    EXPECT_TRUE(nearColour(settledColour(), green));
    // The video has ten minutes left, so it is cut after its 30 seconds, the 3 of grace and one
    // tick. The broken one after it cannot complete and gets no grace.
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 33.05);
    EXPECT_EQ(settledColour(), black);
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 30.05);
    EXPECT_THAT(plays(), ElementsAre("11", "12", "13"));
}

TEST_F(DisplayLoop, EndsEveryVideoOnTimeWhenFullVideosAreNotHeld) {
    properties.holdFullVideo = false;
    addPackage(1, {{11, 30, "video", videoBytes()},
                   {12, 30, "video", videoBytes({.length = 10min})},
                   {13, 30}});
    start();
    playVideoToItsEnd();
    // The last picture of a video that ended early stays up until the item's time is over.
    EXPECT_TRUE(nearColour(colourShown(), blue));
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 30.05);
    awaitDecoders(stage);
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 30.05);
    EXPECT_FALSE(layers.videoDisplays[0].playing());
}

TEST_F(DisplayLoop, CatchesUpOnImagesWithinTheAllowedShare) {
    properties.scheduleCatchUp = true;
    properties.maxCatchUpPercent = 0.2;
    addPackage(1, {{11, 20, "video", videoBytes({.length = 10min})}, {12, 10}, {13, 10}, {14, 10}});
    start();
    awaitDecoders(stage);
    // The video overruns by 3.05 seconds. Item 12 may give up a fifth of its 10 and lasts 8.05
    // with its tick, which leaves 1.10 to make up; 13 is cut by that to 8.95, and 14 by the one
    // tick still owed to 10.0.
    for (const double seconds : {23.05, 8.05, 8.95, 10.0})
        EXPECT_DOUBLE_EQ(secondsToNextMedia(), seconds);
}

TEST_F(DisplayLoop, StretchesAnImageAfterAShortVideoButForgetsAtMidnight) {
    properties.scheduleCatchUp = true;
    clock.setWallClock(fromLocal({2024, 6, 3, 23, 59, 10}));
    const StoredMedia video{11, 20, "video", videoBytes()};
    addPackage(1, {video, {12, 10}, video, {13, 10, "video", "broken"}, {14, 10}});
    start();
    const auto endVideoAfter12Seconds = [&] {
        clock.advance(12s);
        ASSERT_TRUE(pumpUntil([&] { return playing() != 11; }));
    };

    endVideoAfter12Seconds();
    // The video left 8 of its 20 seconds unused, and the image takes them on top of its 10.
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 18.05);
    endVideoAfter12Seconds();
    secondsToNextMedia();
    // The second video leaves another 8 seconds at 23:59:52. Item 13 is a video, which is not
    // stretched, so the account is still open when midnight passes during it; 14 then keeps its
    // plain length because the account was dropped.
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 10.05);
}

TEST(CatchUpAccount, IgnoresDisturbancesAndSurvivesAbsurdFigures) {
    CatchUp account;
    // An item of 10 seconds that took 16 was disturbed by something else, so its 6 seconds are not
    // to be made up.
    account.addDeviation(10'000, 16s);
    account.addDeviation(notANumber, 1s);
    EXPECT_EQ(account.adjustedLength(10'000, 1), 10'000);

    account.addLateness(4s);
    EXPECT_EQ(account.adjustedLength(10'000, notANumber), 10'000);
    // Neither this call nor the one before, each with a figure that is not a number, may use up or
    // spoil the 4 seconds owed, which the next line takes off in full.
    account.adjustedLength(notANumber, 0.5);
    EXPECT_EQ(account.adjustedLength(10'000, 50), 6'000);

    account.addLateness(-5h);
    // Five hours of spare time stretch an item by one hour at most: 10,000 + 3,600,000 ms. The
    // share of 0 limits cuts and not stretches.
    EXPECT_EQ(account.adjustedLength(10'000, 0), 3'610'000);
}

TEST(CatchUpAccount, MovesADoodleOnlyWhenItOpensItsPackageAndNoLayerIsOld) {
    Media doodle{.mediaType = "doodle",
                 .doodleAssets = {{.formatVersion = 4}, {.formatVersion = 3}}};
    EXPECT_TRUE(CatchUp::appliesTo(doodle, true));
    EXPECT_FALSE(CatchUp::appliesTo(doodle, false));
    // One layer below version 3 is enough to rule the whole doodle out.
    doodle.doodleAssets[1].formatVersion = 2;
    EXPECT_FALSE(CatchUp::appliesTo(doodle, true));
}

TEST_F(DisplayLoop, ExitsOnceANightButNotInTheMinuteItStarted) {
    addPackage(1, {{11, 3600}});
    const auto exitTime = [&](int day) {
        return fromLocal({2024, 6, day, 2, properties.communicationMinute});
    };
    // Started within the exit minute, the loop must not end at once, or a player that is started
    // again right away would keep exiting until the minute was over.
    clock.setWallClock(exitTime(3));
    start();
    clock.advance(2min);
    EXPECT_FALSE(process.exitStatus);

    clock.setWallClock(exitTime(4) - 1min);
    clock.advance(5min);
    EXPECT_EQ(process.exitStatus, 0);
    // The clock was asked for five minutes but stands where the process ended, on the first moment
    // of the exit minute.
    EXPECT_EQ(clock.now(), exitTime(4));
}

TEST_F(DisplayLoop, MovesOnWhenTheClockGoesBackALittleAndExitsWhenItGoesBackFar) {
    addPackage(1, {{11, 30}, {12, 30}});
    start();
    clock.advance(10s);
    // Steps of 4 and 6 minutes lie on either side of the limit. The smaller one ends the item at
    // the next tick, and its recorded length is what really passed, not a negative figure.
    clock.setWallClock(clock.now() - 4min);
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 0.05);
    EXPECT_THAT(plays("play_length"), ElementsAre("10.05"));
    EXPECT_FALSE(process.exitStatus);

    clock.setWallClock(clock.now() - 6min);
    clock.advance(50ms);
    EXPECT_EQ(process.exitStatus, 0);
}

TEST_F(DisplayLoop, SkipsAMissingFileWithoutARecordAndShowsBlackForABrokenOne) {
    addPackage(1, {{11, 1}, {12, 30, "image", ""}, {13, 1, "image", "no picture"}});
    start();
    awaitDecoders(stage);
    // Item 11 ends here and the missing 12 is met. The old picture stays up for the one tick that
    // the skip costs, until 13 replaces it.
    clock.advance(1050ms);
    EXPECT_EQ(settledColour(), red);
    EXPECT_THAT(
        waitingMessages(database.logDatabase, 1080),
        ElementsAre("Attempted to play file but missing on HD. MID: 12 app-storage:/12.dat"));

    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 0.05);
    EXPECT_EQ(settledColour(), black);
    EXPECT_EQ(layers.imageDisplays[0].source(), ImageView::blackImage);
    secondsToNextMedia();
    EXPECT_THAT(plays(), ElementsAre("11", "13"));
}

// An item set aside is skipped as a missing file is while anything else can play, and reported at
// its first skip and then once an hour, until a download of its file brings it back.
TEST_F(DisplayLoop, SkipsAnItemSetAsideWhileAnotherCanPlayAndReportsItOnceAnHour) {
    addPackage(1,
               {{11, 1}, {12, 1, "image", imageBytes(blue)}, {13, 1, "image", imageBytes(green)}});
    setAsideNow("12.dat");
    start();
    for (int item = 0; item < 4; ++item)
        secondsToNextMedia();
    // Lets time pass without running the loop. Less than an hour has gone by since the first skip,
    // so the second report is not due until the further minute below.
    clock.block(59min);
    secondsToNextMedia();
    const char* reported = "Set aside, as the player died in two runs in a row showing it. MID: 12 "
                           "app-storage:/12.dat Files: 12.dat";
    EXPECT_THAT(plays(), ElementsAre("11", "13", "11", "13", "11"));
    EXPECT_THAT(waitingMessages(database.logDatabase, 1159), ElementsAre(reported));
    clock.block(1min);
    secondsToNextMedia();
    secondsToNextMedia();
    EXPECT_THAT(waitingMessages(database.logDatabase, 1159), ElementsAre(reported, reported));

    // From here on the item is no longer set aside, and it comes up in its usual place after 11.
    setAside->fileDownloaded(properties.getNewFileLocation("12.dat"));
    secondsToNextMedia();
    secondsToNextMedia();
    EXPECT_EQ(playing(), 12);
    awaitDecoders(stage);
    EXPECT_EQ(settledColour(), blue);
}

// An item set aside plays where the schedule, gone round, offers nothing else that can show, as it
// would without the list, and only there: whatever turns draw nothing, and however many offers
// cannot play before the one that can.
TEST_F(DisplayLoop, PlaysWhatIsSetAsideExactlyWhereNothingElseCanShow) {
    struct Package {
        std::vector<StoredMedia> media;
        const char* playStyle = "full_linear";
        int loops = 1;
    };
    struct Case {
        const char* name;
        std::vector<Package> packages;
        /// What plays in the first ten seconds, each once, in the order of their first plays.
        QStringList played;
        /// How long the screen stays dark after the first tick.
        double darkFor;
        /// Run once the packages are stored.
        const char* change = "";
    };
    const QByteArray picture = imageBytes(blue);
    const StoredMedia aside{12, 1, "image", picture};
    std::vector<StoredMedia> missing;
    // This gives 41 files that are listed but do not exist.
    for (int media = 100; media <= 140; ++media)
        missing.push_back({media, 1, "image", ""});
    // Media 41 and 42 never meet their conditions.
    const std::vector<StoredMedia> unmet{{41, 1, "image", picture}, {42, 1, "image", picture}};
    // An offer that is skipped costs one tick, which explains the dark times. Where a package
    // gives one item a turn, 12, 31, 12, 32 and 12 are passed over before 33, so 5 ticks or 0.25
    // seconds. Past the missing files it is 12, then 41, then 12 again: 43 ticks or 2.15 seconds.
    // A package looped 41 times is skipped as a whole in a single tick.
    const Case cases[] = {
        {"the others set aside or missing",
         {{{aside, {13, 1, "image", ""}}}, {{{21, 1, "image", picture}}}},
         {"12", "21"},
         0},
        {"beside a package with no media", {{{aside}}, {{}}}, {"12"}, 0},
        {"beside a conditional package whose media all fail",
         {{{aside}}, {unmet, "conditional"}},
         {"12"},
         0},
        {"twice in a row before a picture",
         {{{aside}}, {{aside}}, {{{13, 1, "image", picture}}}},
         {"13"},
         0.1},
        {"beside missing media of a package that gives one a turn",
         {{{aside}},
          {{{31, 1, "image", ""}, {32, 1, "image", ""}, {33, 1, "image", picture}},
           "single_linear"}},
         {"33"},
         0.25},
        {"again past 41 missing files, before a picture",
         {{{aside}}, {missing}, {{aside}}, {{{13, 1, "image", picture}}}},
         {"13"},
         2.15},
        {"looped 41 times beside a picture",
         {{{aside}, "full_linear", 41}, {{{13, 1, "image", picture}}}},
         {"13"},
         0.05},
        {"beside a video", {{{aside}}, {{{13, 1, "video", videoBytes()}}}}, {"13"}, 0.05},
        {"beside items that draw nothing, of no kind that is drawn or without a file",
         {{{aside}}, {{{13, 1, "sound", picture}, {14, 1, "image", picture}}}},
         {"12", "13", "14"},
         0,
         "UPDATE media SET fileLocation = NULL, androidFileLocation = NULL WHERE mediaID = 14"},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.name);
        emptySchedule();
        for (std::size_t package = 0; package < tried.packages.size(); ++package) {
            const int packageID = static_cast<int>(package) + 1;
            addPackage(packageID, tried.packages[package].media, tried.packages[package].playStyle);
            database.query("UPDATE basic_advertisements SET loops = ? WHERE packageID = ?",
                           {tried.packages[package].loops, packageID});
        }
        // The rows name package 2, so a case with these media has to list them second. The
        // temperature is set to 10, which is neither above 20 nor below 5.
        database.query("INSERT INTO mediaConditions (packageID, mediaID, conditionID, comparator, "
                       "value) VALUES (2, 41, 1, 'GT', '20'), (2, 42, 1, 'LT', '5')");
        if (*tried.change)
            database.query(tried.change);
        properties.demoConditionData = {{"1", "temp", "10"}};
        // Entries are written afresh, so that they carry the present time and not that of an
        // earlier case.
        listed.clear();
        setAsideNow("12.dat");
        setAsideNow("21.dat");
        // Clears what the case before left, so that 0 after the start means that nothing has been
        // shown yet.
        properties.currentMediaIDPlaying = 0;
        // The records of earlier cases stay in the database; the count returned here marks where
        // this case's begin.
        const qsizetype before = startAnew();
        EXPECT_NEAR(playing() == 0 ? secondsToNextMedia(5s) : 0, tried.darkFor, 0.01);
        clock.advance(10s);
        QStringList played;
        for (const QString& media : plays().mid(before)) {
            if (!played.contains(media))
                played.append(media);
        }
        EXPECT_EQ(played, tried.played);
    }
}

// What the package in hand still holds counts, though its schedule has closed meanwhile; and so
// does an alert that ends every rotation, but not one that comes minutes apart.
TEST_F(DisplayLoop, SkipsWhatIsSetAsideForThePackageInHandAndForAnAlertAtEveryRotation) {
    addPackage(1,
               {{13, 5, "image", imageBytes(blue)},
                {12, 5, "image", imageBytes(green)},
                {14, 5, "image", imageBytes(blue)}},
               "full_linear", {{-1, 10 * 3600}});
    setAsideNow("12.dat");
    clock.setWallClock(fromLocal({2024, 6, 3, 9, 59, 57}));
    start();
    clock.advance(12s);
    // The schedule closes at 10:00:00, while 13 is on until 10:00:02. The package in hand is still
    // finished, so 14 is known to come and 12 is skipped.
    EXPECT_THAT(plays(), ElementsAre("13", "14"));

    // An alert counts where the next turn starts it: every turn with a delay of 0, but not one
    // whose delay was cut to 0 only after the last, which comes when the old delay has passed.
    emptyTable(database.connection, "basic_advertisements");
    addPackage(2, {{12, 5, "image", imageBytes(green)}});
    struct Spacing {
        int delay;
        int laterDelay;
        bool itemPlays;
    };
    for (const Spacing spacing : {Spacing{0, 0, false}, {1, 1, true}, {30, 0, true}}) {
        SCOPED_TRACE(spacing.delay);
        properties.ipawsDelay = spacing.delay;
        startAnew();
        addAlert("Flood");
        // Past the item's first play, which began before the alert was in effect.
        clock.advance(6s);
        properties.ipawsDelay = spacing.laterDelay;
        // Counted after the first play of 12, which the alert could not prevent and which must not
        // decide the result.
        const qsizetype before = plays().size();
        clock.advance(3min);
        const QStringList played = plays().mid(before);
        EXPECT_EQ(played.contains(QString::number(PlayRecorder::alertID)), spacing.delay < 30);
        if (spacing.itemPlays) {
            EXPECT_GT(played.count("12"), 1);
        } else {
            EXPECT_FALSE(played.contains("12"));
        }
    }
}

// On a display of play groups, what another group offers counts as for any other schedule.
TEST_F(DisplayLoop, PlaysWhatIsSetAsideInOnePlayGroupOnlyWhereNoOtherGroupCanShow) {
    properties.scheduleType = "kav";
    setAsideNow("12.dat");
    // The groups are first looked up a minute into the run.
    clock.block(1min);
    // The second group's file is missing in the first round and present in the second, so the same
    // schedule has to play 12 once and skip it once.
    for (const bool otherShows : {false, true}) {
        SCOPED_TRACE(otherShows);
        emptySchedule();
        addPackage(1, {{12, 1, "image", imageBytes(green)}});
        addPackage(2, {{13, 1, "image", otherShows ? imageBytes(blue) : ""}});
        database.query("UPDATE basic_advertisements SET type = iif(packageID = 1, 'city', "
                       "'school'), sponsor = 0");
        const qsizetype before = startAnew();
        clock.advance(10s);
        EXPECT_THAT(plays().mid(before), testing::AllOf(testing::SizeIs(testing::Ge(4)),
                                                        Each(otherShows ? "13" : "12")));
    }
}

// Closed hours say nothing of what else the schedule offers: what is set aside is skipped where
// it is met before they begin and where the schedule opens again.
TEST_F(DisplayLoop, SkipsWhatIsSetAsideOnEitherSideOfClosedHours) {
    const std::vector<DayWindow> openHours{{-1, 10 * 3600}, {11 * 3600, 86'400}};
    addPackage(1, {{13, 5, "image", imageBytes(blue)}}, "full_linear", openHours);
    addPackage(2, {{12, 5, "image", imageBytes(green)}}, "full_linear", openHours);
    setAsideNow("12.dat");
    clock.setWallClock(fromLocal({2024, 6, 3, 9, 59, 54}));
    start();
    clock.advance(2h);
    EXPECT_THAT(plays(), Each("13"));
    // A play and the skip after it take 5.10 seconds, and the schedule is open for 3594 of the two
    // hours: about 704 plays. Fewer would mean dark gaps around the closed hour.
    EXPECT_GE(plays().size(), 700);
    // The first skip is reported before ten, and the next comes after eleven, more than an hour
    // later.
    EXPECT_THAT(waitingMessages(database.logDatabase, 1159), testing::SizeIs(2));
}

TEST_F(DisplayLoop, AnItemWithoutALengthTakesOneTickAndAnEndlessOneDoesNotOverflow) {
    properties.scheduleCatchUp = true;
    addPackage(1, {{11, 0}, {12, -1e300}, {13, notANumber}, {14, 1e300}});
    start();
    for (int item = 0; item < 3; ++item)
        EXPECT_DOUBLE_EQ(secondsToNextMedia(), 0.05) << item;
    // A length of 1e300 seconds is far beyond what a count of milliseconds can hold; it must be
    // bounded and not wrap to something that ends at once.
    clock.advance(1min);
    EXPECT_EQ(playing(), 14);
}

TEST_F(DisplayLoop, AnInterruptionDropsThePackageAndItsRecordAndSeeksAConditionalOne) {
    addPackage(1, {{11, 30}, {12, 30}});
    addPackage(2, {{21, 30}});
    addPackage(3, {{31, 30}});
    // The package plays while the temperature is above 70, and the demo data gives 80.
    insertRow(database.connection, "conditions",
              {{"packageID", 3}, {"conditionID", 1}, {"comparator", "GT"}, {"value", "70"}});
    properties.demoConditions = true;
    properties.demoConditionData = {{{.name = "temp", .value = "80"}}};
    start();

    properties.inturruptSchedule = true;
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 0.05);
    EXPECT_EQ(playing(), 31);
    secondsToNextMedia();
    // Item 11 was broken off, so it leaves no record, and 12 from the same package does not come
    // after the interruption.
    EXPECT_THAT(plays(), ElementsAre("31"));
}

TEST_F(DisplayLoop, AStoppedLoopGoesOnWithTheSameItemAndPackage) {
    addPackage(1, {{11, 10}, {12, 10}});
    start();
    awaitDecoders(stage);
    loop->stopCurrentlyPlayingMediaFile();
    const auto lastTick = loop->timeTick;
    clock.advance(4s);
    EXPECT_EQ(loop->timeTick, lastTick);
    EXPECT_EQ(settledColour(), black);

    loop->restartPlayingMediaFile();
    // The 4 seconds of standstill count towards the item: 6.05 remain, and the record shows 10.05
    // in all.
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 6.05);
    EXPECT_EQ(settledColour(), red);
    EXPECT_THAT(plays("play_length"), ElementsAre("10.05"));
}

TEST_F(DisplayLoop, AnItemHaltedPastItsEndAddsNothingToCatchUpOn) {
    properties.scheduleCatchUp = true;
    properties.maxCatchUpPercent = 0.5;
    properties.holdFullVideo = false;
    addPackage(1, {{11, 10, "video", videoBytes({.length = 10min})}, {12, 10}});
    start();
    clock.advance(8s);
    loop->stopCurrentlyPlayingMediaFile();
    clock.advance(4s);
    loop->restartPlayingMediaFile();
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 0.05);
    // The item ran 2.05 seconds over because it was halted. Half of the next image could have been
    // cut to make up for that, yet it keeps its full 10.05.
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 10.05);
    EXPECT_THAT(plays("play_length"), ElementsAre("12.05", "10.05"));
}

TEST_F(DisplayLoop, KeepsTheOutgoingPictureUntilTheIncomingOneIsThere) {
    addPackage(1, {{11, 1},
                   {12, 1, "video", videoBytes({.colour = green, .length = 10min})},
                   {13, 1, "video", videoBytes({.colour = blue, .length = 10min})},
                   {14, 1}});
    start();
    for (const QRgb colour : {red, green, blue, red}) {
        EXPECT_TRUE(nearColour(settledColour(), colour)) << playing();
        EXPECT_FALSE(stage.holdingPicture());
        secondsToNextMedia();
        // The next item is already the current one here, but its picture is not ready, so the
        // outgoing colour must still be up and not black.
        EXPECT_TRUE(nearColour(colourShown(), colour)) << playing();
    }
}

TEST_F(DisplayLoop, GoesBlackWithNothingToPlayAndResumesAtOnce) {
    addPackage(1, {{11, 600, "video", videoBytes()}});
    start();
    // The package is withdrawn while its video runs, which does not cut the video short.
    database.query("UPDATE basic_advertisements SET ready = 0");
    playVideoToItsEnd();
    clock.advance(400ms);
    EXPECT_TRUE(properties.noAdvertisementsToPlay());
    // The last picture is held for a moment after the schedule has run dry, so a short gap does
    // not flash black; ten seconds later the screen is dark.
    EXPECT_TRUE(nearColour(colourShown(), blue));
    clock.advance(10s);
    EXPECT_EQ(colourShown(), black);
    EXPECT_EQ(properties.lastNoAdToPlay(), clock.now());

    addPackage(2, {{21, 5}});
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 0.05);
    EXPECT_THAT(plays(), ElementsAre("11"));
}

// Sets endorsements of 8 seconds, 900 seconds apart, and a start at 10:07:30. Due times count from
// the full hour, so the first is 10:15.
class Endorsements : public LoopFixture {
public:
    Endorsements() {
        properties.endorsement = true;
        properties.endorsementPlayLength = 8;
        properties.endorsementDelay = 900;
        clock.setWallClock(fromLocal({2024, 6, 3, 10, 7, 30}));
    }

    /// The minute and second of the next endorsement, asked for once a second.
    std::pair<int, int> nextDueTime(EndorsementHandler& handler) {
        while (!handler.readyToPlayNextEndorsement())
            clock.advance(1s);
        // Taking the endorsement moves the handler on to its next due time; without this the
        // following call would find the same one still due.
        handler.getNextEndorsementToPlay();
        // The handler reports ready one second after the due time, so that second is taken off.
        const LocalTime due = toLocal(clock.now() - 1s);
        return {due.minute, due.second};
    }
};

TEST_F(Endorsements, PlayInTurnBetweenPackages) {
    addPackage(1, {{11, 100}, {12, 100}});
    addEndorsement(7, imageBytes(green));
    addEndorsement(3, {});
    start();

    ASSERT_TRUE(clock.advanceUntil([&] { return playing() == -200; }, 1h));
    // The endorsement is due after 450 seconds but waits for the package to end. A round takes
    // 200.10 seconds, so that is after the third round, at about 600.
    EXPECT_THAT(plays(), ElementsAre("11", "12", "11", "12", "11", "12"));
    EXPECT_EQ(settledColour(), green);
    EXPECT_EQ(properties.lastEndorsementPlayedTime, clock.now());
    EXPECT_FALSE(properties.syncSchedule);

    clock.advance(50min);
    EXPECT_TRUE(properties.syncSchedule);
    EXPECT_THAT(plays("printf('%d/%d/%d %s %g', instance_id, package_id, media_id, media_alias, "
                      "scheduled_play_length)")
                    .filter("-200/"),
                ElementsAre("-200/-200/-200 e7 8", "-200/-200/-200 e3 8", "-200/-200/-200 e7 8",
                            "-200/-200/-200 e3 8"));
}

TEST_F(Endorsements, AreCountedFromTheTopOfTheHourAndNeverLessThanAMinuteApart) {
    using Times = std::pair<std::pair<int, int>, std::pair<int, int>>;
    // A delay of 60 is kept, with due times of 8:00 and 9:00 after the start at 7:30. For 59, a
    // negative figure and one that is not a number, ten minutes are used instead.
    const std::pair<double, Times> cases[] = {
        {650, {{10, 50}, {21, 0}}}, {60, {{8, 0}, {9, 0}}},           {59, {{10, 0}, {20, 0}}},
        {-5, {{10, 0}, {20, 0}}},   {notANumber, {{10, 0}, {20, 0}}},
    };
    for (const auto& [delay, expected] : cases) {
        clock.setWallClock(fromLocal({2024, 6, 3, 10, 7, 30}));
        properties.endorsementDelay = delay;
        EndorsementHandler handler(clock, database, properties);
        EXPECT_EQ(nextDueTime(handler), expected.first) << delay;
        EXPECT_EQ(nextDueTime(handler), expected.second) << delay;
    }
}

TEST_F(Endorsements, MakeUpForMissedTimesButNotForAClockThatWasYearsBehind) {
    EndorsementHandler handler(clock, database, properties);
    const auto dueInARow = [&](Millis later) {
        clock.setWallClock(clock.now() + later);
        int count = 0;
        // The limit of 10 ends the count should the handler stay ready.
        for (; count < 10 && handler.readyToPlayNextEndorsement(); ++count)
            handler.getNextEndorsementToPlay();
        return count;
    };
    EXPECT_EQ(dueInARow(0min), 0);
    // From 10:07:30 to 10:52:30 the times 10:15, 10:30 and 10:45 were missed. A jump of 1000 days
    // counts as a corrected clock: nothing is made up, and the usual spacing starts again from
    // there.
    EXPECT_EQ(dueInARow(45min), 3);
    EXPECT_EQ(dueInARow(1000 * 24h), 0);
    EXPECT_EQ(dueInARow(15min), 1);
}

TEST_F(Endorsements, AFailureCostsOneTickAndTheLoopRunsOn) {
    addPackage(1, {{11, 500}});
    start();
    database.query("DROP TABLE endorsements");
    // Two plays of 500.05 seconds and the one failed tick between them take 1000.15, so both are
    // recorded by now. The failure is met once, and the next endorsement is not due before 10:30.
    clock.advance(1001s);
    EXPECT_THAT(plays(), ElementsAre("11", "11"));
    EXPECT_EQ(stderrLines.filter("The display loop failed").size(), 1);
}

} // namespace
} // namespace signage
