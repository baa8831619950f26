#include "screen/doodle/DoodleScreen.h"

#include "core/Media.h"
#include "feeds/FeedWarehouse.h"
#include "graphics/Stage.h"
#include "screen/doodle/DoodleImage.h"
#include "screen/doodle/DoodleText.h"
#include "screen/doodle/DoodleVideo.h"
#include "screen/doodle/StaticObject.h"
#include "support/EventLoop.h"
#include "support/Pictures.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using testing::ElementsAre;

constexpr QRgb red = 0xFF0000;
constexpr QRgb green = 0x00FF00;
constexpr QRgb blue = 0x0000FF;

DoodleAsset with(DoodleAsset asset, std::vector<std::pair<const char*, double>> steps) {
    for (const auto& [identifier, playLength] : steps)
        asset.animations.push_back(
            {.identifier = identifier, .playLength = playLength, .category = 0});
    return asset;
}

/// A doodle designed at 200 by 100 on a display of 400 by 300.
struct DoodleScreenTest : StoreFixture {
    DoodleScreenTest() {
        properties.feedRefreshDelay = 10;
        stage.setSurfaceSize({400, 300});
        screen.initializeCoreReferences([this] { return &feeds; }, properties);
        screen.setDimensions(400, 300);
    }

    DoodleAsset asset(const char* type, QRect box = {0, 0, 200, 100}) {
        return {.entityID = ++lastID,
                .x = box.x(),
                .y = box.y(),
                .width = box.width(),
                .height = box.height(),
                .type = type,
                .fontFamily = "Arial",
                .fontSize = 20,
                .fontColor = 0xFFFFFF,
                .formatVersion = 4,
                .boundsX = double(box.x()),
                .boundsY = double(box.y()),
                .boundsWidth = double(box.width()),
                .boundsHeight = double(box.height())};
    }

    DoodleAsset file(const char* type, const QByteArray& content, QRect box) {
        DoodleAsset record = asset(type, box);
        const QString name = QString("doodle_%1.x").arg(record.entityID);
        record.mediaFileLocation = StorageFolder::locatorOf(name);
        record.androidFileLocation = folder.write("storage/" + name, content);
        return record;
    }

    DoodleAsset image(QRgb colour, QRect box = {50, 20, 100, 60}) {
        return file("Image", imageBytes(colour), box);
    }

    DoodleAsset background(QRgb colour) {
        DoodleAsset record = asset("background", {});
        record.backgroundColor = int(colour);
        return record;
    }

    DoodleAsset text(const char* words) {
        DoodleAsset record = asset("text");
        record.text = words;
        return record;
    }

    DoodleAsset live(const char* type, const char* format) {
        DoodleAsset record = text("null");
        record.dynamicText = 1;
        record.dynamicTextType = type;
        record.dynamicFormat = format;
        return record;
    }

    DoodleAsset customFeed(bool scrolling) {
        feeds.createNewRSSFeed(7, "http://news.test/");
        DoodleAsset record = asset("CustomFeed");
        record.feedID = 7;
        record.value = "http://news.test/";
        record.scrolling = scrolling;
        return record;
    }

    void show(const std::vector<DoodleAsset>& assets) {
        screen.clearDoodleScreen();
        handler = screen.showDoodle(assets, media, [this] { ++callBacks; });
        awaitDecoders(stage);
    }

    void tickFor(Millis time) {
        for (; time > 0ms; time -= 50ms) {
            clock.advance(50ms);
            screen.refreshDoodleScreen();
        }
    }

    void observe(int tempF) {
        const auto xml = "<o><tempF>" + QByteArray::number(tempF) + "</tempF></o>";
        feeds.weather.saveObservationData(XmlElement::parse(xml)["o"]);
    }

    template <typename Kind>
    Kind& object(int position) {
        return dynamic_cast<Kind&>(*screen.getDoodleAssets().at(position).objectOnScreen);
    }

    std::vector<int> idsOnLayer() const {
        std::vector<int> ids;
        for (const ActiveAsset& active : screen.getDoodleAssets())
            ids.push_back(active.doodleAsset.entityID);
        return ids;
    }

    QRgb pixel(int x, int y) { return colourAt(renderSurface(stage), x, y); }

    FeedWarehouse feeds{platform, log, properties, connection, [](int) {}};
    Stage stage{clock, diagnostics};
    DoodleScreen screen{stage.context(), random, &stage.surface()};
    Media media{.width = 200, .height = 100};
    std::unique_ptr<AnimationHandler> handler;
    int callBacks = 0;
    int lastID = 0;
};

TEST_F(DoodleScreenTest, LayersAreStackedInOrderStretchedAndBlended) {
    DoodleAsset added = image(green, {120, 60, 80, 40});
    added.blendMode = "add";
    added.opacity = 0;
    show({background(blue), image(red), image(green, {60, 30, 10, 10}), added});

    EXPECT_EQ(pixel(99, 59), blue);
    EXPECT_EQ(pixel(100, 60), red);
    EXPECT_EQ(pixel(130, 100), green);
    EXPECT_EQ(pixel(299, 239), red | green);
    EXPECT_EQ(pixel(399, 299), blue | green);

    screen.clearDoodleScreen();
    EXPECT_EQ(pixel(100, 60), 0u);
    EXPECT_EQ(screen.stretch(), QSizeF(1, 1));
    EXPECT_EQ(properties.doodleScreenRefreshCount, 2);

    media.width = -1;
    show({image(red)});
    EXPECT_EQ(screen.stretch(), QSizeF(1, 3));
}

TEST_F(DoodleScreenTest, ScaleBlurAndTintAreDrawn) {
    show({with(image(red, {90, 40, 20, 20}), {{"scaleout", 2}, {"blurout", 1}})});
    EXPECT_EQ(pixel(145, 150), 0u);
    clock.advance(1s);
    EXPECT_EQ(pixel(145, 150), red);
    EXPECT_EQ(pixel(255, 235), red);
    EXPECT_EQ(pixel(135, 150), 0u);
    clock.advance(2s);
    EXPECT_GT(qRed(pixel(176, 150)), 20);
    EXPECT_LT(qRed(pixel(184, 150)), 235);

    DoodleAsset letters = with(text("II"), {{"lightbar", 1}});
    letters.fontSize = 90;
    letters.fontColor = red;
    show({letters});
    clock.advance(300ms);
    EXPECT_EQ(pixel(29, 150), 0xFFFFFFu);
    EXPECT_EQ(pixel(79, 150), red);
}

TEST_F(DoodleScreenTest, WhatIsBuiltDependsOnKindAndFormatVersion) {
    DoodleAsset noKind = asset("");
    noKind.type.reset();
    std::vector assets{background(blue),
                       image(red),
                       text("plain"),
                       live("time", "L"),
                       customFeed(true),
                       customFeed(false),
                       asset("generalFeed"),
                       text("null"),
                       text(""),
                       asset("sticker"),
                       noKind};
    for (DoodleAsset& each : assets) {
        each.outlineSize = 0;
        each.fontSize = 500;
    }
    const auto id = [&](int index) { return assets[index].entityID; };
    show(assets);
    EXPECT_THAT(idsOnLayer(), ElementsAre(id(0), id(1), id(2), id(3), id(4), id(5), id(6)));

    std::vector<std::array<int, 3>> settled;
    for (const ActiveAsset& active : screen.getDoodleAssets()) {
        const DoodleAsset& record = active.doodleAsset;
        settled.push_back({record.outlineSize, record.fontSize, record.width});
    }
    EXPECT_EQ(settled, (decltype(settled){{0, 500, 0},
                                          {0, 500, 100},
                                          {-1, 500, 200},
                                          {-1, 500, 200},
                                          {-1, 400, 200},
                                          {-1, 400, 500},
                                          {-1, 400, 500}}));

    for (DoodleAsset& each : assets)
        each.formatVersion = 3;
    show(assets);
    screen.destroyDoodleAsset(4);
    EXPECT_THAT(idsOnLayer(), ElementsAre(id(3), id(4), id(5), id(6)));
    screen.destroyDoodleAsset(1);
    EXPECT_THAT(idsOnLayer(), ElementsAre(id(3), id(5), id(6)));
    EXPECT_EQ(screen.childItems().size(), 3);
}

TEST_F(DoodleScreenTest, AMissingFileOrAnEmptyListGivesACompleteHandlerAndDrawsNothing) {
    DoodleAsset gone = image(red);
    gone.formatVersion = 3;
    QFile::remove(*gone.androidFileLocation);
    for (const auto& assets : {std::vector<DoodleAsset>{}, {live("time", "L"), gone}}) {
        properties.missingMedia = false;
        show(assets);
        clock.advance(1s);
        EXPECT_FALSE(handler->completionBasedOnTime);
        EXPECT_TRUE(handler->animatedDoodleComplete);
        EXPECT_TRUE(properties.missingMedia);
        EXPECT_EQ(screen.getNumberOfDoodleAssets(), 0);
        EXPECT_EQ(screen.stretch(), QSizeF(1, 1));
    }
    EXPECT_EQ(callBacks, 0);
}

TEST_F(DoodleScreenTest, LoadingEndsWithTheLastPictureAndOnlyFailuresCountAsMissing) {
    int notices = 0;
    const auto listener = screen.loaded.connect([&] { ++notices; });
    const auto missing = [&] {
        std::vector<bool> flags;
        for (const ActiveAsset& active : screen.getDoodleAssets())
            flags.push_back(active.isMissing());
        return flags;
    };
    handler = screen.showDoodle({image(red), file("image", "junk", {0, 0, 9, 9}),
                                 file("video", videoBytes({blue}), {160, 0, 40, 40}),
                                 file("video", "junk", {0, 0, 9, 9})},
                                media, [] {});
    EXPECT_TRUE(screen.loading());
    EXPECT_THAT(missing(), testing::Each(false));

    ASSERT_TRUE(pumpUntil([&] { return notices > 0; }));
    EXPECT_FALSE(screen.loading());
    EXPECT_THAT(missing(), ElementsAre(false, true, false, true));
    EXPECT_EQ(pixel(200, 150), red);
    EXPECT_TRUE(nearColour(pixel(360, 60), blue));
}

TEST_F(DoodleScreenTest, VideoStepsSteerVideosThatAllowAutoplay) {
    const DoodleAsset clip =
        with(file("video", videoBytes(), {0, 0, 40, 40}),
             {{"pausevideo", 9}, {"hold", 1}, {"playvideo", 9}, {"hold", 1}, {"stopvideo", 9}});
    DoodleAsset manual = clip;
    manual.videoAutoPlay = 0;
    show({clip, manual});
    for (const auto& [wait, playing] :
         {std::pair{0ms, true}, {500ms, false}, {1000ms, true}, {1000ms, false}}) {
        clock.advance(wait);
        EXPECT_EQ(object<DoodleVideo>(0).playing(), playing);
        EXPECT_FALSE(object<DoodleVideo>(1).playing());
    }
}

TEST_F(DoodleScreenTest, TheCallBackComesOnceWhenTheLastTimelineEnds) {
    show(
        {with(image(red), {{"fadein", 1}}), with(text("a b"), {{"typewriter", 3}}), text("still")});
    EXPECT_TRUE(handler->completionBasedOnTime);
    clock.advance(2990ms);
    EXPECT_FALSE(handler->animatedDoodleComplete);
    clock.advance(20ms);
    EXPECT_TRUE(handler->animatedDoodleComplete);
    clock.advance(1min);
    EXPECT_EQ(callBacks, 1);

    show({background(blue), customFeed(true)});
    clock.advance(1min);
    EXPECT_EQ(callBacks, 1);
}

TEST_F(DoodleScreenTest, TheCallBackMayClearTheDoodleAndShowTheNext) {
    const std::vector assets{with(image(red), {{"blurin", 1}}),
                             with(text("a b"), {{"scaleandspintext", 1}}), customFeed(true)};
    std::function<void()> next = [&] {
        ++callBacks;
        handler.reset();
        screen.clearDoodleScreen();
        handler = screen.showDoodle(assets, media, next);
    };
    handler = screen.showDoodle(assets, media, next);
    clock.advance(5500ms);
    EXPECT_EQ(callBacks, 5);
    EXPECT_EQ(screen.childItems().size(), 3);
    EXPECT_THAT(stderrLines, testing::IsEmpty());
}

TEST_F(DoodleScreenTest, ADoodleThatFollowsItselfHasOneObjectPerLayerInOrder) {
    DoodleAsset ticker = customFeed(true);
    ticker.outlineSize = 0;
    std::vector assets{background(blue),
                       with(image(red), {{"fadeout", 1}}),
                       image(green, {60, 30, 10, 10}),
                       ticker,
                       text("old"),
                       customFeed(false)};
    show(assets);
    const std::vector ids = idsOnLayer();
    clock.advance(2s);
    const double crawled = object<ScrollingText>(3).copies().front()->scenePos().x();

    assets[4].text = "new";
    feeds.saveRSSResult(7, "story");
    screen.refreshDoodleScreen();
    handler = screen.showDoodleAgain(assets, media, [this] { ++callBacks; });
    awaitDecoders(stage);
    EXPECT_EQ(idsOnLayer(), ids);
    EXPECT_EQ(screen.childItems().size(), 6);
    EXPECT_EQ(object<ScrollingText>(3).copies().front()->scenePos().x(), crawled);
    EXPECT_EQ(object<DoodleText>(4).text(), "new");
    EXPECT_EQ(object<StaticObject>(5).pieces(), QStringList{"story"});
    EXPECT_EQ(pixel(200, 200), red);
    EXPECT_EQ(pixel(130, 100), green);
    clock.advance(2s);
    EXPECT_EQ(callBacks, 2);
}

TEST_F(DoodleScreenTest, LiveTextsAreCentredByTheirSampleAndKeptCurrentUnlessAnimating) {
    observe(72);
    show({live("time", "L:NN"), live("temp", "C"), with(live("time", "L:NN"), {{"hold", 1}}),
          live("Time", "L:NN"), live("date", "null"), live("none", "")});
    const auto texts = [&] {
        QStringList all;
        for (int position = 0; position < 6; ++position)
            all << object<DoodleText>(position).text();
        return all;
    };
    EXPECT_EQ(texts(), QStringList({"10:00", "22°C", "10:00", "10:00", "", "null"}));

    clock.advance(3h + 5min);
    observe(50);
    screen.refreshDoodleScreen();
    EXPECT_EQ(texts(), QStringList({"1:05", "10°C", "10:00", "10:00", "", "null"}));

    for (const auto& [position, sample] : {std::pair{0, "00:NN"}, {1, "000WW"}}) {
        const DoodleText& field = object<DoodleText>(position);
        const double width = field.measure(sample, field.format()).width() + 2 * TextField::margin;
        EXPECT_DOUBLE_EQ(field.x(), (200 - width) / 2);
    }
}

TEST_F(DoodleScreenTest, ATextWhoseStepsTakeNoTimeIsSeen) {
    show({with(text("seen"), {{"none", 2}})});
    EXPECT_TRUE(screen.showsAnything());
    EXPECT_FALSE(object<DoodleText>(0).animating());
}

TEST_F(DoodleScreenTest, FontAndOutlineComeFromTheRecord) {
    const std::tuple<const char*, bool, bool, const char*> fonts[] = {
        {"Georgia", true, true, "georgiabi"},
        {"Impact", false, true, "impacti"},
        {"Unheard of", true, false, "arialb"},
        {"Safari", false, false, "arial"},
    };
    for (const auto& [family, bold, italic, expected] : fonts) {
        DoodleAsset record = text("x");
        record.fontFamily = family;
        record.bold = bold;
        record.italic = italic;
        record.outlineSize = bold ? 2 : 0;
        record.outlineColor = red;
        show({record});
        EXPECT_EQ(object<DoodleText>(0).format().font, expected);
        EXPECT_EQ(object<DoodleText>(0).glow(), (bold ? Glow{red, 3, 100} : Glow{red, 0, 0}));
    }
}

TEST_F(DoodleScreenTest, FeedBoxesFollowTheFeedStore) {
    DoodleAsset weather = asset("generalFeed");
    weather.value = "otempF";
    show({customFeed(true), customFeed(false), weather});
    const auto standing = [&](int position) {
        return object<StaticObject>(position).copies().at(0)->text();
    };
    EXPECT_EQ(object<ScrollingText>(0).pieces().join("").trimmed(), "...Loading...");

    feeds.saveRSSResult(7, "one[|]two");
    observe(72);
    tickFor(50ms);
    EXPECT_EQ(object<ScrollingText>(0).pieces().size(), 2);
    EXPECT_EQ(standing(1), "Loading...");
    EXPECT_EQ(standing(2), "72°F");
    clock.advance(1ms);
    EXPECT_TRUE(screen.getDoodleAssets()[1].isExpired());

    observe(50);
    tickFor(59s);
    EXPECT_EQ(standing(2), "72°F");
    tickFor(2s);
    EXPECT_EQ(standing(2), "50°F");

    show({weather});
    observe(60);
    tickFor(9min);
    EXPECT_EQ(standing(0), "50°F");
    tickFor(61s);
    EXPECT_EQ(standing(0), "60°F");
}

} // namespace
} // namespace signage
