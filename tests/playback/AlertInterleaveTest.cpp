/*
 * Plays alerts between the items of a schedule and checks when they come, what state they leave
 * and what is recorded. Time is simulated, but videos are decoded for real, so a test waits for
 * their end by pumping the event loop. An alert appears as item -100 in what is playing and in the
 * records.
 */
#include "LoopFixture.h"
#include "support/EventLoop.h"

namespace signage {
namespace {

using testing::ElementsAre;

using Alerts = LoopFixture;

TEST_F(Alerts, ComeBetweenItemsAtTheirSpacingAndAreRecorded) {
    properties.ipawsDelay = 1;
    addAlert("Flood warning");
    addPackage(1, {{11, 40}, {12, 40, "image", imageBytes(red), "time"}, {13, 40}});
    start();
    // Items 11 and 12 end after about 40 and 80 seconds. The minute between alerts has passed by
    // the second change, so the alert comes before 13.
    secondsToNextMedia();
    awaitDecoders(stage);
    secondsToNextMedia();

    EXPECT_EQ(std::tuple(playing(), properties.currentMediaPackagePlaying,
                         properties.currentSchedulePlaying, properties.currentMediaPlayLength),
              std::tuple(-100, -100, -100, 0.0));
    EXPECT_EQ(colourShown(), black);
    EXPECT_FALSE(layers.textOverlay.isVisible());
    clock.advance(5s);
    EXPECT_EQ(properties.lastCheckForAdvertisement, clock.now());

    secondsToNextMedia();
    EXPECT_EQ(settledColour(), red);
    // Enough for 13 and 11 at 40 seconds each and the next alert of about 12.
    clock.advance(95s);
    EXPECT_THAT(plays(), ElementsAre("11", "12", "-100", "13", "11", "-100"));
    EXPECT_EQ(plays("printf('%d/%d %s %g of %g', instance_id, package_id, media_alias, "
                    "play_length, scheduled_play_length)")[2],
              "-100/-100 IPAWS 12 of 3");
}

TEST_F(Alerts, WithoutADelayCloseEachRotationAndWithANegativeOneNeverCome) {
    addAlert("Flood");
    addPackage(1, {{11, 5}});
    addPackage(2, {{21, 5}});
    start();
    for (const int method : {1, 2, 3}) {
        properties.ipawsScrollMethod = method;
        // Item 11 is already on, so 21 ends the rotation, the alert follows and 11 opens the next
        // one. Three methods make three alerts, the number still recorded after five minutes with
        // a negative delay.
        for (const int next : {21, -100, 11}) {
            secondsToNextMedia();
            EXPECT_EQ(playing(), next) << method;
        }
    }
    properties.ipawsDelay = -1;
    clock.advance(5min);
    EXPECT_EQ(plays().count("-100"), 3);
}

TEST_F(Alerts, SwitchedOffMidwayAreNotRecordedAndDoNotDisturbLaterItems) {
    properties.ipawsDelay = 1;
    addAlert("Flood");
    // The video ends long before its time, which must not be waited out after the alert.
    addPackage(1, {{11, 600, "video", videoBytes()}, {12, 100}, {13, 100}});
    start();
    // A minute has passed, so the alert is due as soon as the video ends.
    clock.advance(61s);
    ASSERT_TRUE(pumpUntil([&] { return playing() == -100; }));

    properties.ipawsEnabled = false;
    // Switching alerts off ends the one on screen at the next tick.
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 0.05);
    EXPECT_TRUE(layers.textScroller.isRunning());
    clock.advance(50s);
    properties.ipawsEnabled = true;
    // Together with the 50 seconds above this is the full length of item 12, so nothing of the
    // unfinished video was added to it.
    EXPECT_DOUBLE_EQ(secondsToNextMedia(), 50.05);
    secondsToNextMedia();
    EXPECT_THAT(plays(), ElementsAre("11", "12", "-100"));
}

TEST_F(Alerts, ALongOneOnAnIdleDisplayDoesNotLookLikeAFreeze) {
    properties.ipawsScrollMethod = 3;
    addAlert(QString("Leave the area now. ").repeated(200));
    start();
    clock.advance(11min);
    ASSERT_TRUE(layers.textScroller.isRunning());
    // The time keeps moving while the 4000 characters scroll, though no item plays.
    EXPECT_EQ(properties.lastNoAdToPlay(), clock.now());
}

} // namespace
} // namespace signage
