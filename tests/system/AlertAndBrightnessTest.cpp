/*
 * Runs a whole simulated player and judges public alerts and brightness by the pixels of its
 * rendered surface. The rotation is one red picture, so a fully red surface means normal playback,
 * no red means that an alert covers it, and a darker red shows the brightness in force. The alert
 * tests follow an alert through its media ID, -100, and compare what was on screen with the plays
 * the server received. Time is simulated, so each wait moves the clock through fetches, delays and
 * schedule changes.
 */
#include "support/Pictures.h"
#include "support/SimulatedPlayer.h"

namespace signage {
namespace {

using namespace testing;

// The red channel is 200, so brightness steps give whole values: 75 percent is 150 (0x96), 50 is
// 100 (0x64), 25 is 50 (0x32) and 10 is 20 (0x14).
constexpr QRgb red = 0xC80000;
constexpr QRgb white = 0xFFFFFF;

/// A display whose whole rotation is one red picture.
class RedDisplay : public PlayerFixture {
public:
    explicit RedDisplay(QSize size = {320, 180}) {
        server.content.display["displayWidth"] = size.width();
        server.content.display["displayHeight"] = size.height();
        server.content.addSchedule({standin::image(1, imageBytes(red))});
    }

    /// The part of the surface that has about this colour, from 0 to 1.
    double shareOf(QRgb colour) {
        const QImage surface = renderSurface(stage());
        double count = 0;
        for (int y = 0; y < surface.height(); ++y) {
            for (int x = 0; x < surface.width(); ++x)
                count += nearColour(colourAt(surface, x, y), colour, 2) ? 1 : 0;
        }
        // The count holds whole numbers, so a surface entirely in the colour gives exactly 1 and
        // the tests may compare for equality.
        return count / (surface.width() * surface.height());
    }
};

/// The parameters are the display's size and `ipawsScrollMethod`.
class PublicAlert : public WithParamInterface<std::tuple<QSize, int>>, public RedDisplay {
public:
    // The test framework sets the parameter before it constructs the test, so it can be read here.
    PublicAlert() : RedDisplay(std::get<QSize>(GetParam())) {
        server.content.display["ipawsEnabled"] = true;
        server.content.display["ipawsDelay"] = 1;
        server.content.display["ipawsScrollMethod"] = std::get<int>(GetParam());
    }

    bool alertIsUp() { return properties().currentMediaIDPlaying == -100; }
    bool alertComesWithin(Millis limit) {
        return runUntil([this] { return alertIsUp(); }, limit);
    }

    /// Watches an alert from its start until the rotation is back, and gives its length.
    Millis watchAlert() {
        // The alert must already be up. The surface is sampled every two seconds for as long as it
        // lasts, because text that scrolls or changes pages need not be visible at a given moment.
        // Five minutes is the limit for an alert that never ends.
        const Instant start = clock.now();
        EXPECT_EQ(shareOf(red), 0);
        bool textSeen = false;
        while (!runUntil([this] { return !alertIsUp(); }, 2s) && clock.now() < start + 5min)
            textSeen = textSeen || shareOf(white) > 0.01;
        const Millis length = clock.now() - start;
        EXPECT_TRUE(textSeen);
        // The length is already taken, so this second, which lets the picture return, is not part
        // of it.
        run(1s);
        EXPECT_EQ(shareOf(red), 1);
        return length;
    }
};

// Two sizes times three methods make six runs of each test.
INSTANTIATE_TEST_SUITE_P(EachMethod, PublicAlert,
                         Combine(Values(QSize(1920, 1080), QSize(96, 32)), Values(1, 2, 3)));

TEST_P(PublicAlert, InterruptsTheRotationUntilItIsWithdrawnAndIsReported) {
    clock.setWallClock(fromLocal({2024, 6, 3, 10, 53}));
    loadContent();
    ASSERT_FALSE(alertComesWithin(90s));

    // One fits on a line of the large display, and the other fills several pages of the small one.
    server.content.alerts = {{7, "Flood"}, {8, "Tornado warning until 5 PM. Take shelter now."}};
    server.commands.push_back({"IPAWS", "NEW"});
    std::vector<std::pair<qint64, double>> shown;
    // The first alert has to follow the command within 20 seconds, the second the end of the first
    // within 75.
    for (const Millis limit : {20s, 75s}) {
        ASSERT_TRUE(alertComesWithin(limit));
        // Start times are compared in whole seconds, but lengths exactly.
        const qint64 startSecond = toEpochMillis(clock.now()) / 1000;
        shown.emplace_back(startSecond, std::chrono::duration<double>(watchAlert()).count());
    }
    // The server still holds both alerts, so it is the command alone that keeps them off the
    // screen.
    command({"IPAWS", "RESET"});
    EXPECT_FALSE(alertComesWithin(6min));

    std::vector<std::pair<qint64, double>> reported;
    for (const auto& play : server.ledger.plays()) {
        if (play.mediaID == -100 && play.alias == "IPAWS")
            reported.emplace_back(play.start.toSecsSinceEpoch(), play.playLength);
    }
    EXPECT_EQ(reported, shown);
}

using AlertOnScreen = PublicAlert;
// The alias gives the next test a suite of its own, which runs with one size and one method.
INSTANTIATE_TEST_SUITE_P(OneMethod, AlertOnScreen, Values(std::tuple(QSize(320, 180), 1)));

TEST_P(AlertOnScreen, OutlastsAFailedFetchAndGoesWhenTheServerHasNone) {
    clock.setWallClock(fromLocal({2024, 6, 3, 10, 53}));
    server.content.alerts = {{7, "Flood"}};
    loadContent();
    ASSERT_TRUE(alertComesWithin(90s));
    watchAlert();

    server.faults["getIPAWS.php"] = {.status = 500};
    const std::size_t fetches = server.received("getIPAWS.php").size();
    command({"IPAWS", "SYNC"});
    // An update of the display's information fetches the alerts as well, hence two failed fetches.
    // Neither may remove the alert already held.
    command({"DISPLAY", "UPDATEINFO"});
    EXPECT_EQ(server.received("getIPAWS.php").size(), fetches + 2);
    ASSERT_TRUE(alertComesWithin(75s));
    watchAlert();

    server.faults.clear();
    server.content.alerts.clear();
    command({"IPAWS", "NEW"});
    EXPECT_FALSE(alertComesWithin(3min));
}

TEST_F(RedDisplay, DimsByScheduleAndByCommandAndRemembersItsScheduleWithoutTheServer) {
    server.content.brightness = {{"10:00", 50}, {"10:30", 25}};
    clock.setWallClock(fromLocal({2024, 6, 3, 10, 27}));
    loadContent();
    run(15s);
    EXPECT_EQ(shareOf(0x640000), 1);

    command({"BRIGHTNESS", "SETTO", "75"});
    EXPECT_EQ(shareOf(0x960000), 1);
    // This passes 10:30, where the schedule takes over from the commanded value.
    run(4min);
    EXPECT_EQ(shareOf(0x320000), 1);

    server.content.brightness = {{"10:00", 10}, {"11:00", 100}};
    command({"BRIGHTNESS", "UPDATE"});
    EXPECT_EQ(shareOf(0x140000), 1);

    // The restarted player cannot reach the server, so 10 percent now, and 100 after 11:00, must
    // come from the schedule it stored.
    server.faults[""] = {.kind = standin::Fault::Unreachable};
    start();
    run(5s);
    EXPECT_EQ(shareOf(0x140000), 1);
    run(30min);
    EXPECT_EQ(shareOf(red), 1);
}

} // namespace
} // namespace signage
