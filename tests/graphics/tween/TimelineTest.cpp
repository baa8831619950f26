/*
 * Plays timelines against a simulated clock and checks the values they set, the frames they cost
 * and when they report completion. Time passes only when a test moves the clock, so frame counts
 * are exact.
 */
#include "graphics/tween/Timeline.h"

#include "graphics/Group.h"
#include "graphics/tween/FrameDriver.h"
#include "graphics/tween/Tween.h"
#include "platform/Numbers.h"
#include "support/SimulatedPlatform.h"

#include <gmock/gmock.h>

namespace signage {
namespace {

using tween::to;
using enum tween::Property;

struct TimelineTest : testing::Test, SimulatedPlatform {
    std::shared_ptr<Timeline> play(Timeline changes) {
        auto timeline = std::make_shared<Timeline>(std::move(changes));
        // The subscription is kept in the fixture, so it stays connected even when a test lets go
        // of the timeline.
        listeners.push_back(timeline->completed.connect([this] { ++completions; }));
        frames.play(timeline);
        return timeline;
    }

    std::int64_t framesDuring(Millis time) {
        const std::int64_t before = frames.frameCount();
        clock.advance(time);
        return frames.frameCount() - before;
    }

    Group target;
    FrameDriver frames{clock};
    std::vector<Subscription> listeners;
    int completions = 0;
};

TEST_F(TimelineTest, ALateFrameSkipsAheadWithoutMissingAnEndStateOrACall) {
    std::vector<double> seen;
    const auto timeline = play({to(target, {{X, 100}}, {1s}),
                                {.begin = [&] { seen.push_back(target.x()); }},
                                to(target, {{Y, 50}}, {1s}),
                                to(target, {{X, 200}}, {2s})});
    // Three seconds pass without a frame, then a single one catches up. The call in between must
    // still see x at 100, although that frame ends with x halfway from 100 to 200.
    clock.block(3s);
    clock.advance(0ms);

    EXPECT_THAT(seen, testing::ElementsAre(100));
    EXPECT_EQ(target.pos(), QPointF(150, 50));
    EXPECT_EQ(completions, 0);

    clock.advance(5s);
    EXPECT_EQ(target.x(), 200);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimelineTest, FramesRunSixtyASecondWhileSomethingMovesAndNotOtherwise) {
    Group other;
    const auto first = play({{.length = 10s}, to(target, {{X, 1}}, {3s}), {.length = 10s}});
    const auto second = play({{.length = 10s}, to(other, {{X, 1}}, {3s})});

    EXPECT_EQ(framesDuring(9999ms), 0);
    EXPECT_EQ(framesDuring(3000ms), 180);
    // One frame finishes the move and completes the second timeline; the first then waits without
    // frames until its end at 23 seconds.
    EXPECT_EQ(framesDuring(10s), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(framesDuring(1h), 1);
    EXPECT_EQ(completions, 2);
}

TEST_F(TimelineTest, ChangesOfNoLengthApplyAtOnceButCompleteFromAFrame) {
    const auto timeline =
        play({to(target, {{X, 5}}, {Seconds(-1)}), to(target, {{Y, 7}}, {Seconds(notANumber)})});
    EXPECT_EQ(target.pos(), QPointF(5, 7));
    EXPECT_EQ(timeline->duration(), 0s);
    EXPECT_EQ(completions, 0);

    clock.advance(17ms);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimelineTest, AClearedOrDestroyedTimelineStopsAndNeverCompletes) {
    // Declared beforehand because the callback, which clears its own timeline while that is
    // running, captures it by reference.
    std::shared_ptr<Timeline> cleared;
    cleared =
        play({{.length = 1s}, {.begin = [&] { cleared->clear(); }}, to(target, {{X, 1}}, {0s})});
    // The returned pointer is dropped, which destroys this timeline at once, as the driver does
    // not keep it alive.
    play({to(target, {{Y, 1}}, {1s})});

    clock.advance(2s);
    EXPECT_EQ(target.pos(), QPointF(0, 0));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(framesDuring(1h), 0);
}

} // namespace
} // namespace signage
