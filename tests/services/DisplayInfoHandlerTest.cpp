/*
 * Feeds XML replies to the display info handler and checks what reaches the database table, the
 * shared properties and the two callbacks. fetch() installs a reply, asks for the info and lets a
 * second pass, so the reply has been handled when it returns. fetchDisplay() wraps the fields of a
 * single display for it, and stored() reads a column back. Further tests cover the choice of
 * scheme, retries, changes of the player mode and the announcements.
 */
#include "services/DisplayInfoHandler.h"

#include "content/Database.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using testing::ElementsAre;

constexpr const char* endpoint = "getDisplayInfo_v4-0-0.php";

class DisplayInfoHandlerTest : public PropertiesFixture {
protected:
    DisplayInfoHandlerTest() {
        database.start();
        database.setSerialNumber("S-1");
    }

    // The reply stays installed afterwards, so a later request gets the same one unless the test
    // replaces it.
    void fetch(const QByteArray& body) {
        network.on(endpoint, {body});
        handler.getDisplayInfo();
        clock.advance(1s);
    }

    void fetchDisplay(const QByteArray& children) {
        fetch("<displays><display>" + children + "</display></displays>");
    }

    // Reads the first row, so a display must have been stored before this is called.
    QString stored(const std::string& column) {
        return selectTexts(database.connection, "SELECT " + column + " FROM displayInfo").at(0);
    }

    std::vector<CommandTags> tags;
    int alertRefreshes = 0;
    // Has to precede the handler, which is built on it.
    Database database{platform, properties};
    DisplayInfoHandler handler{platform, database, properties,
                               [this](CommandTags tag) { tags.push_back(tag); },
                               [this] { ++alertRefreshes; }};
};

TEST_F(DisplayInfoHandlerTest, EachNumberReachesTheColumnOfItsName) {
    const QStringList names =
        QString(
            "displayID displayWidth displayHeight offsetX offsetY reporting company endorsement "
            "endorsementPlayLength endorsementDelay verifySchedule notifyLoaded demoConditions "
            "ipawsScrollMethod ipawsDelay lightSensor holdFullVideo scheduleCatchUp "
            "maxCatchUpPercent fullScreen lcd forceSecureConnection ipawsHScrollSpeed "
            "ipawsHFontSize feedRefreshDelay sendHourlyReport throttleMultiplier "
            "maxAntiAliasingFontSize antiAliasingAmount fontSharpness rotation")
            .split(' ');
    QString children;
    // Every name gets a number of its own, such as 101 for displayWidth, so two columns that were
    // swapped would show up. This relies on no name being listed twice.
    for (const QString& name : names)
        children += QString("<%1>%2</%1>").arg(name).arg(100 + names.indexOf(name));
    fetchDisplay(children.toUtf8());

    for (const QString& name : names)
        EXPECT_EQ(stored(name.toStdString()).toInt(), 100 + names.indexOf(name))
            << qPrintable(name);
}

TEST_F(DisplayInfoHandlerTest, FillsInWhatTheServerLeavesOut) {
    fetchDisplay("<displayAlias/><zip> </zip><feedFormats>d/m</feedFormats>"
                 "<alwaysOnTop>2</alwaysOnTop><commandsDelay/>");
    // A field that is missing or blank gets its default, and alwaysOnTop falls back to 0 for a 2.
    // The month is stored as M because a lowercase m means minutes in Qt's date formats. "NULL"
    // stands for a column without a value.
    for (const auto& [column, value] : std::map<std::string, QString>{{"displayAlias", "Quorvane"},
                                                                      {"zip", "0"},
                                                                      {"dateFormat", "d/M"},
                                                                      {"timeFormat", "hh:mm a"},
                                                                      {"tempFormat", "F"},
                                                                      {"alwaysOnTop", "0"},
                                                                      {"endorsementDelay", "600"},
                                                                      {"commandsDelay", "NULL"},
                                                                      {"scheduleType", "NULL"}})
        EXPECT_EQ(stored(column), value) << column;
    // The column stays without a value, while the property gets a usable default.
    EXPECT_EQ(properties.scheduleType, "basic");
}

TEST_F(DisplayInfoHandlerTest, ANewDisplayTriesBothSchemesAndKeepsSendingItsSerialID) {
    properties.firstStartup = true;
    for (int second = 0; second < 5; ++second) {
        // In the last round the display info counts as complete, which ends the switching: the
        // fifth request stays on https where http would have been next.
        properties.displayInfoComplete = second == 4;
        handler.getDisplayInfo();
        // Sends nothing, because the first request is still under way: ten calls lead to five
        // requests.
        handler.getDisplayInfo();
        clock.advance(1s);
    }
    QStringList requests;
    for (const SentRequest& request : network.sent(endpoint))
        requests.append(request.scheme + ' ' + request.form["displaySerialID"]);
    EXPECT_THAT(requests,
                ElementsAre("http S-1", "https S-1", "http S-1", "https S-1", "https S-1"));
}

TEST_F(DisplayInfoHandlerTest, RetriesAnUnusableReplyAfterThirtySeconds) {
    // A reply is unusable when it has no display or when one of its displays is empty, even beside
    // a filled one. A display with nothing but an unknown field counts as usable and is not asked
    // for again.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"<displays>none</displays>", true},
        {"<displays><display><lcd>1</lcd></display><display/></displays>", true},
        {"<displays><other>1</other></displays>", false},
    };
    for (const auto& [body, retried] : cases) {
        // Makes the count start afresh for each row.
        network.forgetSent();
        fetch(body);
        // The retry meets a server error, which brings no further one: after two minutes there are
        // two requests, not more.
        network.on(endpoint, {.status = 500});
        clock.advance(2min);
        EXPECT_EQ(network.sent(endpoint).size(), retried ? 2U : 1U) << body;
    }
    EXPECT_TRUE(tags.empty());
    EXPECT_FALSE(properties.displayInfoComplete);
    EXPECT_EQ(properties.displaySerialID.get(), "S-1");
}

// The mode already held matters as much as the one sent. A shipped display becomes actual even
// when the server says demo, and a finalized one does so when told it is shipped. A demo display
// told the same just becomes shipped and loads nothing.
TEST_F(DisplayInfoHandlerTest, AShippedDisplayGoesIntoServiceAndLoadsItsContent) {
    const struct {
        const char* local;
        const char* sent;
        const char* result;
        bool loads;
    } cases[] = {{"shipped", "demo", "actual", true},
                 {"finalized", "shipped", "actual", true},
                 {"finalized", "demo", "demo", false},
                 {"demo", "shipped", "shipped", false}};
    for (const auto& [local, sent, result, loads] : cases) {
        properties.playerMode = local;
        fetchDisplay("<playerMode>" + QByteArray(sent) + "</playerMode>");
        EXPECT_EQ(stored("playerMode"), result);
        EXPECT_EQ(properties.playerMode.get(), result);
        // Reads the flag and clears it in one go, so that a true from one row cannot pass for the
        // result of the next.
        EXPECT_EQ(std::exchange(properties.syncSchedule, false), loads) << local << ' ' << sent;
    }
}

TEST_F(DisplayInfoHandlerTest, AnnouncesCompletionAndRefreshesEnabledAlerts) {
    fetchDisplay("<ipawsEnabled>true</ipawsEnabled>");
    // Changes the tag announced for the second reply to the one that asks for a restart.
    properties.flagRestartOnUpdate = true;
    fetchDisplay("<ipawsEnabled>false</ipawsEnabled>");
    EXPECT_THAT(
        tags, ElementsAre(CommandTags::DISPLAY_UPDATEINFO, CommandTags::DISPLAY_UPDATEINFORESTART));
    // The second reply turns the alerts off and so must not refresh them.
    EXPECT_EQ(alertRefreshes, 1);
}

} // namespace
} // namespace signage
