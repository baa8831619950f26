/*
 * Lets the check-in service report to a simulated server and looks at the requests it sends and
 * the properties it changes. Unless a test sets its own reply, the outcome depends on the scheme
 * alone, through the https and http members. Most tests check in by hand, one simulated minute
 * apart, so a number of check-ins is also a number of minutes. The stored display info, the pixel
 * and advertisement times and the reset state feed into what is sent or done.
 */
#include "services/CheckInService.h"

#include "content/Database.h"
#include "content/DisplayInfo.h"
#include "feeds/FeedWarehouse.h"
#include "platform/Files.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using Fields = QMap<QString, QString>;
using Outcome = SimulatedReply::Outcome;

class CheckInServiceTest : public PropertiesFixture {
protected:
    CheckInServiceTest() {
        database.start();
        // Reads the members at each request, so a test can change an outcome half way.
        network.fallback = [this](const SentRequest& request) {
            return SimulatedReply{.outcome = request.scheme == "https" ? https : http};
        };
    }

    /// Checks in by hand once a minute, and gives "S" for each one over https and "u" for http.
    QString schemesOf(int checkIns) {
        QString schemes;
        while (schemes.size() < checkIns) {
            service.checkIn();
            // Read before the clock moves, while the request just sent is still the last one; the
            // minute that follows gives the reply time to arrive.
            schemes += network.sent("checkIn.php").back().scheme == "https" ? 'S' : 'u';
            clock.advance(1min);
        }
        return schemes;
    }

    // Also moves the clock on by a minute, which matters to tests that compare times.
    Fields nextCheckIn() {
        schemesOf(1);
        return network.sent("checkIn.php").back().form;
    }

    Outcome https = Outcome::Complete;
    Outcome http = Outcome::Complete;
    Database database{platform, properties};
    CheckInService service{platform, "S-1", properties, database};
};

TEST_F(CheckInServiceTest, SendsWhatIsOnScreenAndGoesOnline) {
    // Colours are sent as decimal numbers, 0xFF0000 as 16711680, and a pixel that could not be
    // read as an empty field. Black is 0 and must not be taken for a missing one.
    properties.screenPixels = {0xFF0000, 0, 1, 2, std::nullopt};
    properties.lastPixelChange = clock.now() - 55s;
    properties.lastIPAWSPlayedTime = clock.now() - 1h;

    EXPECT_EQ(nextCheckIn(), (Fields{{"displaySerialID", "S-1"},
                                     {"version", versionNumber()},
                                     {"p1", "16711680"},
                                     {"p2", "0"},
                                     {"p3", "1"},
                                     {"p4", "2"},
                                     {"p5", ""},
                                     {"lastPixelChange", "2024-6-3 9:59:5"},
                                     {"currentTemp", "[Live] N/A"},
                                     {"lastPCTime", "2024/6/3 10:0:0"},
                                     {"startupTime", "2024/6/3 10:0:0"},
                                     {"lastIPAWSPlayedTime", "2024/6/3 9:0:0"}}));
    EXPECT_TRUE(properties.playerOnline);
    EXPECT_EQ(properties.availableConnection, SecureStatus::SECURE);
    EXPECT_TRUE(readFile(folder.path("documents/player.txt")));
}

TEST_F(CheckInServiceTest, WritesTheTemperatureInTheDisplaysUnit) {
    database.setDisplayInfo({});
    EXPECT_EQ(nextCheckIn()["currentTemp"], "[Live] N/A");
    database.feedWarehouse->weather.saveObservationData(XmlElement::parse("<tempF>27.5</tempF>"));
    EXPECT_EQ(nextCheckIn()["currentTemp"], "27.5°F");
    properties.tempFormat = "C";
    // 27.5°F is exactly -2.5°C, and the half is rounded upward to -2.
    EXPECT_EQ(nextCheckIn()["currentTemp"], "-2°C");

    properties.demoConditions = true;
    EXPECT_EQ(nextCheckIn()["currentTemp"], "[Demo] N/A");
    properties.demoConditionData = {{{.value = "70"}}};
    // The demo value is sent as it stands with the display's unit after it, not converted.
    EXPECT_EQ(nextCheckIn()["currentTemp"], "[Demo] 70°C");
}

TEST_F(CheckInServiceTest, FallsBackToHttpAndKeepsTryingToGetBack) {
    https = Outcome::BadCertificate;
    // Two failures over https are enough to switch to http, which then carries 32 check-ins before
    // https is tried again.
    EXPECT_EQ(schemesOf(34), "SS" + QString(32, 'u'));
    // The trial mixes both schemes, so the player still gets through over http while https keeps
    // failing.
    EXPECT_EQ(schemesOf(7), "SSSuSSu");
    https = Outcome::Complete;
    EXPECT_EQ(schemesOf(3), "SSS");
    EXPECT_EQ(properties.availableConnection, SecureStatus::SECURE);
}

TEST_F(CheckInServiceTest, KeepsToAForcedScheme) {
    // Both schemes fail, so a service that was free to choose would have cause to switch.
    https = http = Outcome::Unreachable;
    properties.forceSecureConnection = true;
    EXPECT_EQ(schemesOf(4), "SSSS");
    // The value 2 in the display info forces http and overrides the property set above.
    database.setDisplayInfo({.forceSecureConnection = 2});
    EXPECT_EQ(schemesOf(4), "uuuu");
    EXPECT_THAT(properties.lastCheckinErrorMessage->toStdString(),
                testing::StartsWith("Status Code: 0 "));
}

TEST_F(CheckInServiceTest, ForcingHttpEndsATrialOfHttps) {
    https = Outcome::Unreachable;
    // Ends just before the trial of https begins. Its first check-in still goes out over https,
    // and http takes over from the second.
    schemesOf(34);
    database.setDisplayInfo({.forceSecureConnection = 2});
    EXPECT_EQ(schemesOf(3), "Suu");
}

TEST_F(CheckInServiceTest, AnUnansweredCheckInIsAbandonedWhenTheNextFallsDue) {
    // Far longer than the delay of 90 s, so that it is the service and not the transport that
    // gives up on the request.
    platform.http.setDefaultIdleTimeout(30min);
    network.on("checkIn.php", {.delay = 90s});
    properties.playerOnline = true;
    service.startService();
    clock.advance(110s);
    EXPECT_FALSE(properties.playerOnline);
    EXPECT_EQ(network.sent("checkIn.php").size(), 1U);
    clock.advance(10s);
    EXPECT_EQ(network.sent("checkIn.php").size(), 2U);
}

TEST_F(CheckInServiceTest, RaisesTheFreezeAlertWhileTheLoopStandsStill) {
    properties.setNoAdvertisementsToPlay(false);
    // At the first check-in exactly 60 s have passed, which is not yet too long. The second, at
    // 10:01, finds 120 s and raises the one alert.
    properties.lastCheckForAdvertisement = clock.now() - 60s;
    schemesOf(2);
    EXPECT_TRUE(properties.screenFroze);
    const auto alerts = network.sent("failureAlert.php");
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0].form,
              (Fields{{"displaySerialID", "S-1"},
                      {"lastCheckIn", "Mon Jun 3 10:01:00 GMT-0400 2024"},
                      {"lastFlip", ""},
                      {"reason", "Last Check For Advertisement Playing Over 1 Minute; "}}));

    properties.lastCheckForAdvertisement = clock.now();
    schemesOf(1);
    // Here the limit is ten minutes, counted from this call at 10:03. The eleventh check-in, at
    // 10:13, is just on the limit, and the one at 10:14 raises the alert.
    properties.setNoAdvertisementsToPlay(true);
    schemesOf(11);
    EXPECT_FALSE(properties.screenFroze);
    schemesOf(1);
    EXPECT_EQ(network.sent("failureAlert.php").back().form["reason"],
              "Last Check For No Ad Playing Over 10 Minutes; ");
}

TEST_F(CheckInServiceTest, RestoresTheBackupWhenAResetStaysUnconfirmed) {
    insertRow(database.connection, "media", {{"mediaID", 7}});
    // Set before the reset, so no verification counts as coming after it. Three check-ins later
    // the player is marked unstable, and the fourth brings the row back.
    properties.lastSuccessfulVerify = clock.now();
    database.resetPlayer();
    schemesOf(3);
    EXPECT_EQ(properties.playerStatus, PlayerStatus::UNSTABLE);
    schemesOf(1);
    EXPECT_EQ(selectTexts(database.connection, "SELECT mediaID FROM media"), QStringList{"7"});
}

} // namespace
} // namespace signage
