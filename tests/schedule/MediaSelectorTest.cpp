#include "schedule/MediaSelector.h"

#include "schedule/PlayConditions.h"
#include "support/ScheduleRows.h"
#include "support/StoreFixture.h"

#include <set>

namespace signage {
namespace {

using namespace testing;

struct MediaSelectorTest : StoreFixture {
    /// The media IDs of some draws, joined.
    std::vector<int> draw(int packageID, int draws = 1) {
        std::vector<int> ids;
        while (draws-- > 0) {
            const MediaPackage package = selector.getNextMedia(packageID).value();
            for (const Media& media : package.media)
                ids.push_back(toInt32(media.mediaID));
        }
        return ids;
    }

    std::map<QString, std::optional<QString>> readings;
    PlayConditions conditions{connection, properties,
                              [this](const QString& name) { return readings[name]; }};
    MediaSelector selector{platform, connection, conditions};
};

using PlayConditionsTest = MediaSelectorTest;

TEST_F(MediaSelectorTest, LinearStylesFollowTheRanksOfReadyMedia) {
    addPackageRows(connection, 1, "single_linear", {7, 9, 8, 7});
    addPackageRows(connection, 2, "full_linear", {7, 9, 8});
    connection.query("UPDATE media SET ready = 0 WHERE mediaID = 9");
    EXPECT_THAT(draw(1, 4), ElementsAre(7, 8, 7, 7));
    EXPECT_THAT(draw(2, 2), ElementsAre(7, 8, 7, 8));
    EXPECT_THAT(selectTexts(connection, "SELECT played || '/' || quote(hasPlayed) FROM media "
                                        "ORDER BY packageID, orderID"),
                ElementsAre("1/3", "0/1", "0/2", "0/2", "0/NULL", "0/NULL", "0/NULL"));
}

TEST_F(MediaSelectorTest, RandomStylesGiveEachMediaOnceACycleInEveryOrder) {
    addPackageRows(connection, 1, "single_random", {1, 2, 3});
    addPackageRows(connection, 2, "full_random", {1, 2, 3});
    for (const auto& [packageID, drawsInCycle] : {std::pair(1, 3), std::pair(2, 1)}) {
        std::set<std::vector<int>> orders;
        for (int cycle = 0; cycle < 60; ++cycle)
            orders.insert(draw(packageID, drawsInCycle));
        EXPECT_THAT(orders, AllOf(SizeIs(6), Each(UnorderedElementsAre(1, 2, 3))));
    }
}

TEST_F(MediaSelectorTest, UnusablePackagesGiveNone) {
    addPackageRows(connection, 1, "standard_linear", {1});
    addPackageRows(connection, 2, "single_linear", {});
    addPackageRows(connection, 3, "full_linear", {1});
    connection.query("UPDATE media_packages SET ready = 0 WHERE packageID = 3");
    for (int packageID = 1; packageID <= 4; ++packageID)
        EXPECT_FALSE(selector.getNextMedia(packageID)) << packageID;
}

TEST_F(MediaSelectorTest, StoredLayersMakeADoodle) {
    addPackageRows(connection, 1, "full_linear", {5, 6});
    connection.query("UPDATE media SET width = 0, height = 480");
    connection.query(
        "INSERT INTO doodleAssets (doodleID, entityID, layerID, text, fontColor, bold, "
        "scrolling, textSplitType, value) VALUES "
        "(5, '51', 1, 'it&aposs &apos;', '4294901760', 2, 2, 'letter', ''), "
        "(5, '53', 3, NULL, NULL, NULL, 1, NULL, 'otempF'), "
        "(5, '52', 2, NULL, NULL, NULL, NULL, NULL, NULL)");
    connection.query("INSERT INTO animations (doodleAssetID, position, identifier) "
                     "VALUES (51, 2, 'out'), (53, 1, 'other'), (51, 1, 'in')");

    const std::vector<Media> media = selector.getNextMedia(1).value().media;
    EXPECT_EQ(media[1].mediaType, "image");
    EXPECT_EQ(media[1].feedType, "null");
    EXPECT_EQ(std::pair(media[1].width, media[1].height), std::pair(-1, 480));
    EXPECT_EQ(media[0].mediaType, "doodle");
    const std::vector<DoodleAsset>& layers = media[0].doodleAssets;
    ASSERT_THAT(layers,
                ElementsAre(Field(&DoodleAsset::entityID, 53), Field(&DoodleAsset::entityID, 52),
                            Field(&DoodleAsset::entityID, 51)));
    EXPECT_TRUE(layers[0].scrolling && !layers[0].bold && layers[0].opacity == 0);
    EXPECT_EQ(layers[0].text, "");
    EXPECT_EQ(layers[0].value, "otempF");
    EXPECT_TRUE(!layers[2].scrolling && layers[2].bold && !layers[2].value);
    EXPECT_EQ(layers[2].text, "it's ';");
    EXPECT_EQ(layers[2].fontColor, 0xffff0000);
    EXPECT_EQ(layers[2].textSplitType.get(), "chars");
    EXPECT_THAT(layers[2].animations, ElementsAre(Field(&Animation::identifier, "in"),
                                                  Field(&Animation::identifier, "out")));

    // Layers that cannot be read are dropped, and the draw goes on.
    connection.query("DROP TABLE animations");
    EXPECT_THAT(selector.getNextMedia(1).value().media,
                AllOf(SizeIs(2), Each(Field(&Media::doodleAssets, IsEmpty()))));
}

TEST_F(MediaSelectorTest, AConditionalPackageDropsOnlyWhatTheDataContradicts) {
    addPackageRows(connection, 1, "conditional", {1, 2, 3, 4, 5, 6, 7, 8});
    connection.query("INSERT INTO mediaConditions (packageID, mediaID, conditionID, comparator, "
                     "value) VALUES (1, 1, 1, 'GT', '9'), (1, 2, 1, 'LT', '9'), "
                     "(1, 3, 2, 'ET', '5'), (1, 4, 9, 'ET', '5'), (1, 5, 1, 'NE', '10'), "
                     "(1, 6, 3, 'ET', 'sun'), (1, 7, 3, 'LT', 'sun'), (1, 8, 3, 'GT', '5')");
    EXPECT_THAT(draw(1), SizeIs(8));
    properties.demoConditionData = {{"1", "temp", "10"}, {"2", "rain", "0"}, {"3", "sky", "fog"}};
    EXPECT_THAT(draw(1), ElementsAre(1, 3, 4, 5, 7, 8));
}

TEST_F(PlayConditionsTest, ComparatorsNeedANumericReading) {
    for (const char* comparator : {"ET", "LT", "GT", "LET", "GET", "NE"})
        addConditionRow(connection, 1, 7, comparator, "0");
    const std::vector<PlayCondition> all = conditions.byPackage().at(1);
    const std::pair<std::optional<QString>, QString> cases[] = {
        {"-0.5", "LT LET"}, {"0", "ET LET GET"}, {"", "ET LET GET"},
        {"2", "GT GET"},    {"NONE", ""},        {std::nullopt, ""}};
    for (const auto& [reading, expected] : cases) {
        readings["7"] = reading;
        QStringList met;
        for (const PlayCondition& condition : all) {
            if (conditions.conditionMet(condition))
                met.append(condition.comparator);
        }
        EXPECT_EQ(met.join(' '), expected);
    }
}

TEST_F(PlayConditionsTest, ADemonstrationTakesOnlyItsTemperatureFromTheConditionData) {
    readings = {{"CURRENTTEMP", "50"}, {"PRECIPITATION", "1"}};
    properties.demoConditions = true;
    EXPECT_FALSE(conditions.conditionMet({"CURRENTTEMP", "LT", 100}));
    properties.demoConditionData = {{"1", "temp", "60"}, {"1", "temp", "80"}, {"2", "rain", "0"}};
    EXPECT_TRUE(conditions.conditionMet({"CURRENTTEMP", "ET", 80}));
    EXPECT_TRUE(conditions.conditionMet({"PRECIPITATION", "ET", 1}));
    properties.demoConditions = false;
    EXPECT_TRUE(conditions.conditionMet({"CURRENTTEMP", "ET", 50}));
}

} // namespace
} // namespace signage
