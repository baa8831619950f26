/*
 * Plays screen effects on a simulated stage and compares the target's visible state with
 * worked-out numbers. The builder turns an effect's name into entries on a timeline, and the tests
 * move that timeline by hand with advanceTo. A table gives the state at the start, at one moment
 * on the way and at the end. Further tests cover names that are not found, odd lengths, effects in
 * sequence and the order in which a list of steps is played.
 */
#include "core/DoodleAsset.h"
#include "graphics/Stage.h"
#include "graphics/text/TextField.h"
#include "graphics/tween/SplitText.h"
#include "screen/doodle/DoodleVideo.h"
#include "support/SimulatedPlatform.h"

#include <gmock/gmock.h>

namespace signage {
namespace {

// Effects from the right start at x = 640, just past this width; those from the left start at
// -100, the object's own width before the edge.
constexpr int displayWidth = 640;

/// By default, a target at rest.
struct State {
    // The position matches the box of makeVideo(), so a row names just the values that differ from
    // rest. The order of the fields matters: expectState() fills a State by position, and the
    // table's designated initializers must follow it too.
    double x = 200;
    double y = 120;
    double opacity = 1;
    double rotation = 0;
    double scale = 1;
    double blur = 0;
    double skew = 0;
    double tint = 0;
    bool visible = true;
};

enum class On { Object, Text };

/// One effect with a play length of 2 s, on an object of 100 by 50 or on the second of three words.
struct Case {
    const char* identifier;
    // Can differ from the play length of 2 s: tintrandomcolor takes 4 s, there and back, while
    // disappear and the video commands take 0.01 s.
    double length;
    State start;
    // Chosen to fall half way through one phase of the effect, where the curve's value is known.
    // The skew of skewinfromright straightens from 1 s to 2 s, so 1.5 s gives 50 - 50 * 0.765625 =
    // 11.71875.
    double middleTime;
    // Worked out from start and end. An even move from -100 to 200 is at 50 half way, and a blur
    // that falls from 10 along the quad curve is at 10 - 10 * 0.75 = 2.5.
    State middle;
    State end;
    On target = On::Object;
};

// Each curve's value half way.
constexpr double quad = 0.75;
// A power curve that slows toward its end is at 1 - 0.5^n half way: 0.75 for n = 2, 0.9375 for n =
// 4 and 0.96875 for n = 5.
constexpr double quart = 0.9375;
constexpr double quint = 0.96875;
constexpr double bounce = 0.765625;
constexpr double elastic = 1.015625;

// clang-format off
const Case cases[] = {
    {"fadein", 2, {.opacity = 0}, 1, {.opacity = quad}, {}},
    {"fadeout", 2, {}, 1, {.opacity = 1 - quad}, {.opacity = 0}},
    {"scrollinfromleft", 2, {.x = -100}, 1, {.x = 50}, {}},
    {"scrollinfromright", 2, {.x = 640}, 1, {.x = 420}, {}},
    {"scrollouttoleft", 2, {}, 1, {.x = 50}, {.x = -100}},
    {"scrollouttoright", 2, {}, 1, {.x = 420}, {.x = 640}},
    {"scrollautoleft", 2, {.x = 640}, 1, {.x = 270}, {.x = -100}},
    {"flash", 2, {}, 1.4, {.opacity = 0.2}, {}},
    {"hold", 2, {}, 1, {}, {}},
    {"delay", 2, {.visible = false}, 1.99, {.visible = false}, {}},
    {"disappear", 0.01, {}, 0.005, {}, {.visible = false}},

    {"playvideo", 0.01, {}, 0.005, {}, {}},
    {"pausevideo", 0.01, {}, 0.005, {}, {}},
    {"stopvideo", 0.01, {}, 0.005, {}, {}},

    {"blurin", 2, {.blur = 10}, 1, {.blur = 2.5}, {}},
    {"blurout", 2, {}, 1, {.blur = 7.5}, {.blur = 10}},
    {"blurinfromhidden", 2, {.opacity = 0, .blur = 10}, 1, {.opacity = quad, .blur = 2.5}, {}},
    {"blurouttohidden", 2, {}, 1, {.opacity = 1 - quad, .blur = 7.5}, {.opacity = 0, .blur = 10}},
    {"spinclockwise", 2, {}, 1, {.rotation = 180}, {.rotation = 360}},
    {"spincounterclockwise", 2, {}, 1, {.rotation = -180}, {.rotation = -360}},
    {"scaleout", 2, {}, 1.25, {.scale = 2.5}, {}},
    {"jiggle4", 2, {}, 1.1, {.rotation = -24}, {}},
    {"jiggle6", 2, {}, 1.1, {.rotation = 16}, {}},
    {"jiggle8", 2, {}, 1.1, {.rotation = -8}, {}},
    {"flash4", 2, {}, 1.1, {.opacity = 0.6}, {}},
    {"flash6", 2, {}, 1.1, {.opacity = 0.4}, {}},
    {"flash8", 2, {}, 1.1, {.opacity = 0.2}, {}},
    {"fallinfromtop", 2, {.y = -50}, 1, {.y = -50 + 170 * bounce}, {}},
    {"fadeinfromleft", 2, {.x = -100, .opacity = 0}, 1, {.x = 50, .opacity = 0.5}, {}},
    {"fadeinfromright", 2, {.x = 640, .opacity = 0}, 1, {.x = 420, .opacity = 0.5}, {}},
    {"fadeouttoleft", 2, {}, 1, {.x = 50, .opacity = 0.5}, {.x = -100, .opacity = 0}},
    {"fadeouttoright", 2, {}, 1, {.x = 420, .opacity = 0.5}, {.x = 640, .opacity = 0}},
    {"tintrandomcolor", 4, {}, 3, {.tint = quad}, {}},
    {"skewinfromleft", 2, {.x = -100, .skew = 50}, 0.5, {.x = -100 + 300 * bounce, .skew = 50}, {}},
    {"skewinfromright", 2, {.x = 640, .skew = 50}, 1.5, {.skew = 50 - 50 * bounce}, {}},
    // Enlarged, the object reaches from x - 100 to x + 200: both start just off screen.
    {"zoombouncefromleft", 2, {.x = -200, .scale = 3}, 0.25, {.x = -200 + 400 * quart, .scale = 3}, {}},
    {"zoombouncefromright", 2, {.x = 740, .scale = 3}, 1.25, {.scale = 3 - 2 * bounce}, {}},

    // The second word starts at 0.7 s and has 0.6 s; in the typewriter it has the second third.
    {"scaleandspintext", 2, {.opacity = 0, .rotation = 360, .scale = 3}, 1,
     {.opacity = quint, .rotation = 360 * (1 - quint), .scale = 3 - 2 * quint}, {}, On::Text},
    {"typewriter", 2, {.opacity = 0, .rotation = -180, .scale = 3}, 1.6 * 2 / 3,
     {.scale = 2 - elastic}, {}, On::Text},
    {"fadeinbysplittype", 2, {.opacity = 0}, 1, {.opacity = quad}, {}, On::Text},
    {"fadeoutbysplittype", 2, {}, 1, {.opacity = 1 - quad}, {.opacity = 0}, On::Text},
    {"lightbar", 2.6, {}, 1.6, {.tint = quad}, {}, On::Text},
    {"lightbarrandomcolor", 2, {}, 1.15, {.tint = quad}, {}, On::Text},
};
// clang-format on
static_assert(std::size(cases) == 43);

// Compares all the fields each time, so an effect that disturbs a property it should leave alone
// fails as well. Of the tint just the amount is compared, since some effects pick their colour at
// random.
void expectState(const Visual& target, const State& expected, const char* moment) {
    const auto numbers = [](const State& s) {
        return std::vector{s.x,    s.y,    s.opacity, s.rotation,       s.scale,
                           s.blur, s.skew, s.tint,    double(s.visible)};
    };
    const State actual{target.x(),        target.y(),           target.opacity(),
                       target.rotation(), target.scale(),       target.blurY(),
                       target.skew(),     target.tint().amount, target.isVisible()};
    EXPECT_THAT(numbers(actual), testing::Pointwise(testing::DoubleNear(1e-6), numbers(expected)))
        << moment;
}

// The category decides the place in the playing order: 1 is an entrance, 2 an exit, and the tests
// use 0 and -1 for the rest.
std::vector<Animation> steps(std::initializer_list<std::pair<const char*, int>> named) {
    std::vector<Animation> list;
    for (const auto& [identifier, category] : named)
        list.push_back({.identifier = identifier, .category = category});
    return list;
}

struct EffectsTest : testing::Test, SimulatedPlatform {
    std::unique_ptr<DoodleVideo> makeVideo() {
        const DoodleAsset box{.x = 200, .y = 120, .width = 100, .height = 50};
        return std::make_unique<DoodleVideo>(stage.context(), box, "", nullptr, [] {});
    }

    // The field is gone when this returns, so the pieces have to stand without it.
    std::unique_ptr<SplitText> makeWords(const QString& text) {
        TextField field(stage.context());
        field.setAutoSize(true);
        field.setText(text);
        return std::make_unique<SplitText>(field, TextUnit::Words);
    }

    /// None when the effect is not found.
    std::optional<double> lengthOf(const char* identifier, Visual& target, double playLength = 2) {
        // The timeline is dropped after its length is read, but building it may already have put
        // the target into the effect's start state.
        Timeline timeline;
        if (!builder.searchForAnimation(identifier, target, timeline, playLength))
            return std::nullopt;
        return timeline.duration().count();
    }

    Stage stage{clock, diagnostics};
    AnimationBuilder builder{displayWidth, random};
};

TEST_F(EffectsTest, EveryEffectHasItsLengthAndItsStates) {
    for (const Case& effect : cases) {
        SCOPED_TRACE(effect.identifier);
        // Made anew for each row, so that no effect starts from what the one before it left
        // behind.
        const auto video = makeVideo();
        const auto words = makeWords("one two three");
        Visual& word = *words->pieces().at(1);
        // Puts the word where the video stands, so that one set of resting coordinates serves both
        // kinds of target.
        word.setPos(video->pos());
        const bool onText = effect.target == On::Text;
        // The effect gets the whole text, while the middle word is the one watched. The cast gives
        // both branches of the conditional the common type Visual.
        Visual& target = onText ? static_cast<Visual&>(*words) : *video;
        const Visual& watched = onText ? word : *video;

        Timeline timeline;
        ASSERT_TRUE(builder.searchForAnimation(effect.identifier, target, timeline, 2));
        EXPECT_NEAR(timeline.duration().count(), effect.length, 1e-9);
        // Checked before any advance too: an object that fades in must be hidden as soon as the
        // effect is built, not from the first tick on.
        expectState(watched, effect.start, "once built");
        timeline.advanceTo(0s);
        expectState(watched, effect.start, "at the start");
        timeline.advanceTo(Seconds(effect.middleTime));
        expectState(watched, effect.middle, "on the way");
        timeline.advanceTo(Seconds(effect.length));
        expectState(watched, effect.end, "at the end");
        // With the end reached, nothing may remain scheduled.
        EXPECT_FALSE(timeline.nextActivity());
    }
}

TEST_F(EffectsTest, AnEffectIsFoundOnlyByItsExactNameAndForItsKindOfTarget) {
    const auto video = makeVideo();
    const auto words = makeWords("one two");
    EXPECT_EQ(lengthOf("FadeIn", *video), std::nullopt);
    EXPECT_EQ(lengthOf("typewriter", *video), std::nullopt);
    EXPECT_EQ(lengthOf("playvideo", *words), std::nullopt);
    EXPECT_EQ(lengthOf("spinclockwise", *words, 3.5), 3.5);
}

// A known effect with nothing to play has the length 0, which differs from the empty result for an
// unknown one. Blank text, a negative play length and one that is not a number all end there.
TEST_F(EffectsTest, OddLengthsAndTextsOfOneOrNoPiece) {
    EXPECT_EQ(lengthOf("lightbar", *makeWords("one")), 4);
    EXPECT_EQ(lengthOf("fadeinbysplittype", *makeWords("one")), 2);
    EXPECT_EQ(lengthOf("lightbar", *makeWords(" ")), 0);
    EXPECT_EQ(lengthOf("typewriter", *makeWords("")), 0);
    EXPECT_EQ(lengthOf("lightbar", *makeWords("one two"), -1), 0);
    EXPECT_EQ(lengthOf("jiggle4", *makeVideo(), notANumber), 0);
}

TEST_F(EffectsTest, StepsFollowOneAnotherFromTheStateThatTheLastOneLeft) {
    const auto video = makeVideo();
    Timeline timeline = builder.buildTimeline(steps({{"hold", 0},
                                                     {"none", 0},
                                                     {"fadein", 0},
                                                     {"spinclockwise", 0},
                                                     {"spinclockwise", 0},
                                                     {"tintrandomcolor", 0},
                                                     {"tintrandomcolor", 0}}),
                                              *video);
    // The fade begins at 2 s, yet its start state already holds during the step before it.
    timeline.advanceTo(1s);
    expectState(*video, {.opacity = 0}, "before its entrance");
    // Hold, fade and each spin take 2 s and "none" adds nothing, so the second spin runs from 6 s
    // to 8 s. Half way it is at 180, not 540: it turns from 0 again.
    timeline.advanceTo(7s);
    expectState(*video, {.rotation = 180}, "in the second spin");

    // The tints start at 8 s and 12 s and last 4 s each, so 10 s and 14 s are their peaks. The
    // first tint is copied, to be compared with the later one.
    timeline.advanceTo(10s);
    const Tint first = video->tint();
    timeline.advanceTo(14s);
    EXPECT_EQ(first.amount, 1);
    EXPECT_EQ(video->tint().amount, 1);
    EXPECT_NE(video->tint().colour, first.colour);
}

// The first entrance moves to the front, behind an added delay, and the first exit moves to the
// end. Further ones keep their place among the rest: out1, a, out2, b becomes a, out2, b, out1.
// Lists without an entrance get no delay here.
TEST(PlayingOrder, WaitThenEntranceThenTheRestThenExit) {
    const std::pair<std::vector<Animation>, QString> orders[] = {
        {{}, ""},
        {steps({{"hold", 0}, {"out", 2}, {"in", 1}}), "delay in hold out"},
        {steps({{"in1", 1}, {"hold", 0}, {"in2", 1}}), "delay in1 hold in2"},
        {steps({{"out1", 2}, {"a", -1}, {"out2", 2}, {"b", -1}}), "a out2 b out1"},
    };
    for (const auto& [listed, expected] : orders) {
        QStringList names;
        for (const Animation& step : inPlayingOrder(listed))
            names << *step.identifier;
        EXPECT_EQ(names.join(' '), expected);
    }
}

} // namespace
} // namespace signage
