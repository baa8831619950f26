#include "screen/DisplayObjects.h"
#include "support/Pictures.h"
#include "support/SimulatedPlayer.h"

#include <set>

namespace signage {
namespace {

using namespace testing;

constexpr int thermometer = 1;
constexpr int iceCream = 2;

struct ConditionsTest : PlayerFixture {
    /// A picture under the temperature overlay, and one that plays only above 70 degrees.
    ConditionsTest() {
        standin::Media withOverlay = standin::image(thermometer, imageBytes(0x0000FF));
        withOverlay.feedType = "temp";
        server.content.addSchedule({withOverlay});
        server.content.addSchedule({standin::image(iceCream, imageBytes(0xFF0000))})
            .package.conditions = {{1, "GT", "70"}};
    }

    void runTo(int hour, int minute) { run(fromLocal({2024, 6, 3, hour, minute}) - clock.now()); }

    /// Watches until the next check-in but one, and tells what played, what the overlay said and
    /// what that check-in carried.
    std::tuple<std::set<int>, QString, QString> watch() {
        std::set<int> played;
        QString overlay;
        server.forgetReceived();
        const auto checkIns = [&] { return server.received("checkIn.php"); };
        EXPECT_TRUE(runUntil([&] {
            played.insert(properties().currentMediaIDPlaying);
            if (const TextField& field = player().displayObjects->textOverlay; field.isVisible())
                overlay = field.text();
            return checkIns().size() == 2;
        }));
        return {played, overlay, checkIns().at(1).field("currentTemp")};
    }
};

TEST_F(ConditionsTest, TheWeatherOpensAndClosesAPackageAndReachesTheOverlayAndTheCheckIn) {
    server.content.observation = {{"tempF", 75}};
    loadContent();
    runTo(10, 4);
    EXPECT_THAT(watch(), FieldsAre(ElementsAre(thermometer, iceCream), "75°F", "75°F"));

    // An observation is renewed a little after ten past the hour.
    server.content.observation = {{"tempF", 70}};
    runTo(10, 14);
    EXPECT_THAT(watch(), FieldsAre(ElementsAre(thermometer), "70°F", "70°F"));
    server.content.observation = {{"tempF", 70.5}};
    runTo(11, 14);
    EXPECT_THAT(watch(), FieldsAre(ElementsAre(thermometer, iceCream), "70.5°F", "70.5°F"));

    // One that cannot be renewed holds for ten minutes more.
    server.faults["getWeather.php"] = {};
    runTo(12, 17);
    EXPECT_THAT(watch(), FieldsAre(ElementsAre(thermometer, iceCream), "70.5°F", "70.5°F"));
    runTo(12, 24);
    EXPECT_THAT(watch(), FieldsAre(ElementsAre(thermometer), "-\u2060°F", "[Live] N/A"));
}

TEST_F(ConditionsTest, NewConditionDataInterruptsTheItemOnScreenForAPackageThatFitsIt) {
    constexpr int longItem = 3;
    server.content.addSchedule({standin::image(longItem, imageBytes(0x00FF00), 40)});
    server.content.display["demoConditions"] = 1;
    loadContent();
    const auto interruptLongItem = [&](const char* temperature) {
        for (const int media : {thermometer, longItem})
            EXPECT_TRUE(runUntil([&] { return properties().currentMediaIDPlaying == media; }));
        server.content.conditionData = {{1, "temp", temperature}};
        command({"CONDITIONS", "UPDATE"});
        return properties().currentMediaIDPlaying;
    };

    // The thermometer would be next in the rotation, but has no condition.
    EXPECT_EQ(interruptLongItem("85"), iceCream);
    EXPECT_EQ(colourAt(renderSurface(stage()), 10, 10), 0xFF0000);
    EXPECT_THAT(watch(), FieldsAre(Contains(iceCream), "85°F", "[Demo] 85°F"));

    // With no package to fit the data, the rotation goes on.
    EXPECT_NE(interruptLongItem("60"), iceCream);
    EXPECT_THAT(watch(), FieldsAre(ElementsAre(thermometer, longItem), "60°F", "[Demo] 60°F"));
}

} // namespace
} // namespace signage
