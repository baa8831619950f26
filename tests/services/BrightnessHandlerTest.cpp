/*
 * Runs the brightness handler against a simulated server, a real database and a clock that starts
 * at 10:00. The handler reports through two callbacks, which store the latest opacity and the
 * command tags. Opacity is the reverse of brightness: 80 percent gives 0.2. Tests prepare replies,
 * stored schedules and properties before start(), because the handler acts as soon as it exists.
 */
#include "services/BrightnessHandler.h"

#include "content/Database.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using namespace testing;

// The entry for 10:15 has no value and must be left out when the schedule is stored.
const QByteArray morning =
    "<brightnessSchedule>"
    "<schedule><startingTime>10:00</startingTime><value>80</value></schedule>"
    "<schedule><startingTime>10:15</startingTime><value/></schedule>"
    "<schedule><startingTime>10:20</startingTime><value>40</value></schedule>"
    "</brightnessSchedule>";
const QByteArray chart =
    "<displayLuxChart><data><lux>0</lux><brightness>20</brightness></data></displayLuxChart>";

class Brightness : public PropertiesFixture {
public:
    Brightness() {
        database.start();
        // Two different serial numbers show which source a request took its own from.
        database.setSerialNumber("STORED");
        properties.displaySerialID = "SHARED";
        properties.displayID = 42;
    }

    void start() {
        // Built here and not with the fixture, so that a test can set things up first. The second
        // that follows lets a reply arrive.
        handler.emplace(
            platform, database, properties, [this](double value) { opacity = value; },
            [this](CommandTags tag) { tags.push_back(tag); });
        clock.advance(1s);
    }
    void serve(const QByteArray& data) {
        network.on("getBrightness.php", {"<brightnessData>" + data + "</brightnessData>"});
    }

    Database database{platform, properties};
    std::optional<BrightnessHandler> handler;
    // Outside the range 0 to 1, so a value that was never reported stands out.
    double opacity = -1;
    std::vector<CommandTags> tags;
};

TEST_F(Brightness, FollowsTheScheduleEachHalfHourAndACommandInBetween) {
    serve(morning + chart);
    start();
    EXPECT_EQ(network.sent().at(0).form,
              (QMap<QString, QString>{{"displaySerialID", "SHARED"}, {"displayID", "42"}}));
    EXPECT_DOUBLE_EQ(opacity, 0.2);
    EXPECT_THAT(tags, ElementsAre(CommandTags::BRIGHTNESS_SYNC));
    EXPECT_THAT(selectTexts(database.connection, "SELECT value FROM brightness_schedule"),
                ElementsAre("80", "40"));
    EXPECT_THAT(selectTexts(database.connection, "SELECT brightness FROM luxTransposeChart"),
                ElementsAre("20"));

    clock.advance(1min);
    // Values are limited to 0 to 100 before they are turned round: 150 gives 0, -5 gives 1 and 55
    // gives 0.45.
    for (const auto& [value, expected] : {std::pair{150, 0.0}, {-5, 1.0}, {55, 0.45}}) {
        handler->setBrightnessTo(value);
        EXPECT_DOUBLE_EQ(opacity, expected);
    }
    // At 10:29 the command still holds, although the entry for 10:20 has passed. The check at
    // 10:30 then applies that entry's 40, an opacity of 0.6, without asking the server.
    clock.advance(28min);
    EXPECT_DOUBLE_EQ(opacity, 0.45);
    clock.advance(1min);
    EXPECT_DOUBLE_EQ(opacity, 0.6);
    EXPECT_EQ(network.sent().size(), 1);

    // Nothing holds for 11 o'clock, and the server has nothing to add.
    clock.advance(65min);
    EXPECT_DOUBLE_EQ(opacity, 0.6);
    EXPECT_EQ(network.sent().size(), 3);
}

TEST_F(Brightness, AnIncompleteReplyIsHandledAsFarAsItGoes) {
    database.updateBrightnessSchedule({{"10:00", 50}});
    clock.advance(5min);
    start();

    // An empty schedule leaves the stored 50 in place and announces nothing.
    serve("<brightnessSchedule/>" + chart);
    handler->updateBrightnessSchedule();
    clock.advance(1s);
    EXPECT_EQ(network.sent().at(0).form["displaySerialID"], "STORED");
    EXPECT_EQ(database.getCurrentBrightness(), 50);
    EXPECT_THAT(tags, IsEmpty());

    serve(morning);
    handler->updateBrightnessSchedule();
    clock.advance(1s);
    EXPECT_EQ(database.getCurrentBrightness(), 80);
    EXPECT_THAT(tags, SizeIs(1));
    // The new 80 is stored, but the opacity waits for the next half hour.
    EXPECT_DOUBLE_EQ(opacity, 0.5);
}

TEST_F(Brightness, IsFullWithALightSensor) {
    properties.lightSensor = true;
    start();
    clock.advance(1h);
    EXPECT_EQ(opacity, 0);
    EXPECT_THAT(network.sent(), IsEmpty());
}

} // namespace
} // namespace signage
