/*
 * Takes a simulated player from its start to playing content, by a typed key, by an enrolment file
 * or from what it stored earlier, while the server is cut off or changes its answers. A test sets
 * up server.content, its faults or its unreachable schemes, starts the player and moves time on
 * with run or runUntil. The helpers then read the outcome from the dialog, the panel, the drawn
 * stage, the player's database and the list of requests sent.
 */
#include "app/QVAndroid_Prototype.h"
#include "platform/Files.h"
#include "support/Pictures.h"
#include "support/SimulatedPlayer.h"
#include "support/StoreFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace signage {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr QRgb red = 0xC02020;

class StartUp : public PlayerFixture {
protected:
    StartUp() {
        // expectPlaying reads the pixel at 32, 16, the middle of this size, so the two must change
        // together.
        server.content.display["displayWidth"] = 64;
        server.content.display["displayHeight"] = 32;
        server.content.addSchedule({standin::image(1, imageBytes(red))});
    }

    EnrolmentDialog& dialog() { return *shell().startScreen.grpPopupKey; }
    StatusPanel& panel() { return *shell().startScreen.grpDetails; }

    /// Gives the dialog's message a second later.
    QString enter(const QString& key) {
        dialog().txtKey->setText(key);
        dialog().btnEnter->click();
        run(1s);
        return dialog().lblResponse->text();
    }

    // Keeps the order of sending and the repeats, so that a test can follow each fallback from one
    // scheme to the other. An empty pathEnd takes in every request.
    QStringList schemesOf(const QString& pathEnd) const {
        QStringList schemes;
        for (const SentRequest& request : network.sent(pathEnd))
            schemes.append(request.scheme);
        return schemes;
    }

    QStringList storedIdentities() {
        // Gives one text for each row, such as "42 SERIAL-2", so a match with a single element
        // also proves that no earlier identity was left behind.
        return selectTexts(database().connection,
                           "SELECT displayID || ' ' || displaySerialID FROM displayInfo");
    }

    void expectPlaying() {
        EXPECT_TRUE(runUntil([this] { return properties().currentMediaIDPlaying == 1; }, 1min));
        // Gives the stage time to draw the picture before its colour is read.
        run(1s);
        EXPECT_EQ(colourAt(renderSurface(stage()), 32, 16), red);
        EXPECT_FALSE(dialog().isVisible() || panel().isVisible());
    }

    void expectVerifiedAndPlaying() {
        // A failed assertion here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(runUntil([this] { return !logged(1076).isEmpty(); }, 21min));
        EXPECT_EQ(properties().playerStatus, PlayerStatus::STABLE);
        expectPlaying();
    }
};

TEST_F(StartUp, AKeyInTheDialogLeadsToVerifiedContentThatPlays) {
    server.announceContent();
    start();
    run(1min);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_THAT(network.sent(), IsEmpty());

    enter("KEY-2");
    expectVerifiedAndPlaying();
    EXPECT_THAT(storedIdentities(), ElementsAre("42 SERIAL-2"));
    EXPECT_THAT(schemesOf("registerPlayer.php"), ElementsAre("http"));
    EXPECT_THAT(schemesOf("getDisplayInfo_v4-0-0.php"), ElementsAre("http"));
    EXPECT_EQ(properties().availableConnection, SecureStatus::SECURE);
    EXPECT_THAT(exits, IsEmpty());

    panel().btnRefreshLabel->click();
    EXPECT_TRUE(panel().lblShowLabel->text().startsWith("Mon Jun 3 10:01:"));
    EXPECT_EQ(panel().lblExpires->text(), "Display Info Complete");
}

TEST_F(StartUp, TheDialogSaysWhyAKeyCameToNothingAndTriesBothSchemesForEach) {
    start();
    // Neither an empty field nor the placeholder leads to a request, as the list of schemes below
    // shows.
    for (const QString& key : {QString(), dialog().txtKey->placeholderText()})
        EXPECT_EQ(enter(key), "Please Enter A Valid Registry Key");
    EXPECT_EQ(enter(" "), "Invalid Key - Please Check Your Key And Try Again");
    server.faults["registerPlayer.php"] = {.kind = standin::Fault::Nonsense, .times = 1};
    EXPECT_EQ(enter("KEY-1"), "Unable To Contact Server");
    server.unreachableSchemes = {"http", "https"};
    EXPECT_EQ(enter("KEY-1"), "Unable To Contact Server");
    EXPECT_TRUE(dialog().isVisible());

    server.unreachableSchemes = {"http"};
    EXPECT_EQ(enter("KEY-1"), "Attempting To Contact Server");
    // The blank key and the nonsense answer took one http request each, since an answer, even a
    // senseless one, ends the attempt. The last two entries found http unreachable and went on to
    // https, two requests each, which makes six.
    EXPECT_THAT(schemesOf("registerPlayer.php"),
                ElementsAre("http", "http", "http", "https", "http", "https"));
    EXPECT_TRUE(runUntil([this] { return properties().playerOnline.get(); }, 5s));
}

TEST_F(StartUp, AnEnrolmentFileLeadsToContentThatNoCommandAnnounced) {
    start();
    run(5s);
    server.faults["getDisplayInfo_v4-0-0.php"] = {.times = 3};
    enrol();
    run(2s);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(panel().isVisible());

    expectVerifiedAndPlaying();
    EXPECT_THAT(storedIdentities(), ElementsAre("42 SERIAL-1"));
}

TEST_F(StartUp, AnEnrolledPlayerPlaysOfflineAndFinishesItsStartOnceItIsAnswered) {
    loadContent();
    const QString orphan = folder.write("storage/99_1.png", "old");
    server.unreachableSchemes = {"http", "https"};
    start();
    expectPlaying();
    // No content names this file, yet it is kept while the server is silent and goes only after
    // the player has been answered.
    EXPECT_TRUE(QFile::exists(orphan));

    server.unreachableSchemes.clear();
    server.content.display["displayAlias"] = "Renamed";
    run(70s);
    EXPECT_EQ(properties().displayAlias.get(), "Renamed");
    EXPECT_FALSE(QFile::exists(orphan));
    expectPlaying();
}

TEST_F(StartUp, AnotherScheduleTypeOnlyChecksIn) {
    server.content.display["scheduleType"] = "other";
    enrol();
    start();
    run(10min);
    EXPECT_EQ(network.sent("checkIn.php").size(), 10U);
    EXPECT_THAT(network.sent("getCommands.php"), IsEmpty());
    EXPECT_TRUE(panel().isVisible());
    EXPECT_THAT(exits, IsEmpty());
}

TEST_F(StartUp, ADisplayIdOfMinusOneGivesWayToANewKeyAndTheNewDisplaysSize) {
    // The ID is 7 in both rounds, so it is the key's serial and the width, 100 and then 200, that
    // show the second replacement took place.
    const auto expectReplacedBy = [this](const QString& key, int width) {
        run(1min);
        ASSERT_TRUE(dialog().isVisible());
        server.content.display["displayID"] = 7;
        server.content.display["displayWidth"] = width;
        enter(key);
        run(1min);
        EXPECT_FALSE(dialog().isVisible());
        EXPECT_THAT(storedIdentities(), ElementsAre("7 " + server.content.enrolmentKeys[key]));
        EXPECT_EQ(stage().surface().size().width(), width);
    };

    // First while the old display plays, then at a start that finds the -1 stored.
    server.content.display["displayID"] = -1;
    start();
    enter("KEY-1");
    expectReplacedBy("KEY-2", 100);

    server.content.display["displayID"] = -1;
    command({"DISPLAY", "UPDATEINFORESTART"});
    expectReplacedBy("KEY-1", 200);
}

TEST_F(StartUp, ADisplayIdOfMinusOneGivesWayToTheFileAndNeverLoops) {
    server.content.display["displayID"] = -1;
    bringOnline();
    start();
    run(5min);
    EXPECT_THAT(exits, IsEmpty());
    EXPECT_THAT(storedIdentities(), ElementsAre("-1 SERIAL-1"));

    server.content.serialID = "SERIAL-9";
    server.content.display["displayID"] = 9;
    enrol();
    start();
    run(1min);
    // The new identity may cost one exit; more would mean that the player loops.
    EXPECT_EQ(exits.size(), 1U);
    EXPECT_THAT(storedIdentities(), ElementsAre("9 SERIAL-9"));
}

TEST_F(StartUp, TheDialogGoesAwayWhenTheServerNamesADisplayAgain) {
    server.content.display["displayID"] = -1;
    start();
    enter("KEY-1");
    run(1min);
    ASSERT_TRUE(dialog().isVisible());

    server.content.display["displayID"] = 42;
    command({"DISPLAY", "UPDATEINFO"});
    EXPECT_FALSE(dialog().isVisible());
}

TEST_F(StartUp, AServerWithoutHttpsIsServedOverHttpUntilHttpsWorks) {
    server.unreachableSchemes = {"https"};
    server.announceContent();
    enrol();
    start();
    expectVerifiedAndPlaying();
    // Two check-ins are tried over https before the third goes over http.
    EXPECT_THAT(schemesOf("checkIn.php"), ElementsAre("https", "https", "http"));
    EXPECT_THAT(schemesOf("image1.png"), ElementsAre("http"));

    server.unreachableSchemes.clear();
    runLean();
    run(35min);
    EXPECT_EQ(properties().availableConnection, SecureStatus::SECURE);
    EXPECT_THAT(exits, IsEmpty());
}

TEST_F(StartUp, ADisplayThatForcesHttpsSendsNothingOverHttpWhateverFails) {
    server.content.display["forceSecureConnection"] = 1;
    loadContent();
    // Only what is sent from here on is judged, when the player has already loaded content that
    // forces https.
    network.forgetSent();
    server.unreachableSchemes = {"https"};
    run(5min);
    start();
    run(5min);
    // Each also holds for an empty list, so this line proves that the player kept trying.
    EXPECT_THAT(schemesOf("checkIn.php"), testing::Not(IsEmpty()));
    EXPECT_THAT(schemesOf({}), testing::Each("https"));
}

TEST_F(StartUp, APlayerWithoutAnswersExitsAfterSixtyFiveMinutesAndPlaysOn) {
    loadContent();
    const Instant lastAnswer = network.sent("checkIn.php").back().time;
    server.unreachableSchemes = {"http", "https"};
    restartDelay.reset();
    run(70min);

    ASSERT_EQ(exits.size(), 1U);
    // Rounded down, so an exit from 65:00 to 65:59 after the last check-in passes, and the run of
    // 70 minutes leaves room for it.
    EXPECT_EQ(std::chrono::floor<std::chrono::minutes>(exits[0] - lastAnswer), 65min);
    EXPECT_TRUE(readFile(folder.path("external/playerStatus.txt"))->endsWith("\nfrozen"));
    start();
    expectPlaying();
}

} // namespace
} // namespace signage
