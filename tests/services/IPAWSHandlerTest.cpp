/*
 * Checks how alert dates are parsed and how public alerts are fetched, stored, rotated and
 * dropped. A fetch sets the simulated reply, asks the handler for alerts and lets a minute pass.
 * Results are read back through the rotation, through the shared properties and through a second
 * connection to the database file. A restart replaces the handler while the properties and the
 * file stay, which shows what outlives it.
 */
#include "services/IPAWSHandler.h"

#include "services/AlertDate.h"
#include "support/FullDisk.h"
#include "support/StoreFixture.h"

#include <QFile>

namespace signage {
namespace {

using namespace testing;

const QByteArray stamped = "<timestamp>2024-06-03 09:00:00</timestamp>";
const QByteArray allDay = stamped + "<expires>2024-06-04 00:00:00</expires>";

QByteArray alert(int id, const QByteArray& fields = allDay) {
    return "<alert><eventID>" + QByteArray::number(id) + "</eventID>" + fields + "</alert>";
}

class PublicAlerts : public PropertiesFixture {
public:
    void restart() { handler.emplace(platform, properties); }

    void fetch(const QByteArray& alerts) { answer({"<ipaws>" + alerts + "</ipaws>"}); }

    void answer(const SimulatedReply& reply) {
        network.on("getIPAWS.php", reply);
        handler->getIPAWS();
        // Gives the reply time to arrive before a test looks at the result. Tests that work with
        // exact times must count this minute.
        clock.advance(1min);
    }

    /// The identifiers of the next alerts, with 0 for none.
    std::vector<int> next(int count) {
        std::vector<int> ids;
        // Each call moves the rotation on, so this is no peek: asking for three alerts uses up
        // three turns.
        while (count-- > 0)
            ids.push_back(handler->playNext().value_or(IPAWSEvent{.EventID = 0}).EventID);
        return ids;
    }

    QString file() const { return properties.getNewFileLocation(StorageFolder::alertDatabase); }
    // Reads through its own connection, so alerts that the handler holds only in memory do not
    // show up here.
    QStringList sql(std::string_view statement) const {
        SqlConnection reader;
        reader.open(file());
        return selectTexts(reader, statement);
    }

    std::optional<IPAWSHandler> handler;
};

TEST(AlertDate, ReadsEachFormAndRefusesTheRest) {
    const Instant ten = fromLocal({2024, 6, 3, 10});
    // The expected values need a local zone at UTC-4 in June: 10:00 local is 14:00Z, 07:00-07:00,
    // 19:30+0530 and 09:00 GMT-0500. Hour 24 is read as midnight of the next day, while hour 25,
    // February 30, a misspelt month and trailing text give no instant.
    const std::pair<const char*, std::optional<Instant>> cases[] = {
        {" 2024-06-03 10:00:00\n", ten},
        {"2024/6/3 10:0:0", ten},
        {"2024-06-03T10:00", ten},
        {"2024-06-03", ten - 10h},
        {"2024-06-02T24:00:00", ten - 10h},
        {"2024-06-03T14:00:00.25Z", ten + 250ms},
        {"2024-06-03T07:00:00-07:00", ten},
        {"2024-06-03T19:30:00+0530", ten},
        {"Mon Jun 3 09:00:00 GMT-0500 2024", ten},
        {"Mon Jum 3 09:00:00 GMT-0500 2024", {}},
        {"0000-00-00 00:00:00", {}},
        {"2024-02-30 10:00:00", {}},
        {"2024-06-03 25:00:00", {}},
        {"2024-06-03 10:00:00 PM", {}},
        {"", {}},
    };
    for (const auto& [text, instant] : cases)
        EXPECT_EQ(parseAlertDate(text), instant) << text;
}

TEST_F(PublicAlerts, StoresTheReadableAlertsOfAReplyWithTheirDefaults) {
    properties.displayID = 42;
    restart();
    // Only alert 3 is kept. Alert 1 has no expiry, alert 2 has no timestamp, and alert 4 ran out a
    // second before 10:00.
    fetch(alert(1, stamped) + alert(2, "<expires>2024-06-04 00:00:00</expires>") +
          alert(3, allDay + "<urgency/><severity>Severe</severity>"
                            "<description>It's 5 &lt; 6</description>") +
          alert(4, stamped + "<expires>2024-06-03 09:59:59</expires>"));

    EXPECT_EQ(network.sent().at(0).form,
              (QMap<QString, QString>{{"displayID", "42"}, {"utcDiff", "240"}}));
    // The empty urgency and the absent fields become UNKNOWN. No effective time was sent, and the
    // stored one is 1717423200, which is 10:00 at UTC-4 and not the 09:00 of the timestamp.
    EXPECT_THAT(sql("SELECT printf('%d|%s|%s|%s|%s|%s|%s|%d|%d', eventID, messageType, urgency, "
                    "severity, certainty, description, expireString, localEffective / 1000, "
                    "played IS NULL) FROM events"),
                ElementsAre("3|UNKNOWN|UNKNOWN|Severe|UNKNOWN|It's 5 < 6|2024-06-04 00:00:00|"
                            "1717423200|1"));
    EXPECT_EQ(stderrLines.size(), 2);
    EXPECT_TRUE(properties.ipawsDatabaseReady);
    EXPECT_EQ(properties.ipaws.get()->size(), 1);

    restart();
    EXPECT_EQ(handler->playNext().value().Description, "It's 5 < 6");
    handler->clearAll();
    EXPECT_THAT(*properties.ipaws.get(), IsEmpty());
    restart();
    EXPECT_THAT(next(1), ElementsAre(0));
}

TEST_F(PublicAlerts, RotatesThroughTheAlertsInEffect) {
    restart();
    fetch(alert(5) + alert(9) + alert(7, allDay + "<effective>2024-06-03 11:00:00</effective>"));
    EXPECT_THAT(next(3), ElementsAre(9, 5, 9));

    // The cycle outlasts a restart.
    restart();
    EXPECT_THAT(next(3), ElementsAre(5, 9, 5));

    // Alert 7 takes part from the very instant it becomes effective.
    clock.setWallClock(fromLocal({2024, 6, 3, 11}));
    EXPECT_THAT(next(4), ElementsAre(7, 9, 7, 5));

    // 11:00 plus 13 hours is exactly the expiry at midnight, and an alert is no longer shown at
    // that instant. The last played time stays at 11:00 because nothing was played.
    clock.advance(13h);
    EXPECT_THAT(next(1), ElementsAre(0));
    EXPECT_EQ(properties.lastIPAWSPlayedTime, fromLocal({2024, 6, 3, 11}));
    clock.advance(1ms);
    restart();
    EXPECT_THAT(sql("SELECT * FROM events"), IsEmpty());
}

TEST_F(PublicAlerts, AReplyThatIsReadReplacesThemAndAFailedFetchKeepsThem) {
    restart();
    fetch(alert(5) + alert(9));
    // Besides transport failures, a reply without the ipaws root, a truncated one and an empty
    // body count as failed, so the two alerts stay.
    const SimulatedReply failures[] = {
        {.status = 500},
        {.outcome = SimulatedReply::Outcome::Unreachable},
        {.outcome = SimulatedReply::Outcome::Silence},
        {.body = alert(3)},
        {.body = "<ipaws><alert>"},
        {.body = "<status>busy</status>"},
        {},
    };
    for (const SimulatedReply& failure : failures) {
        answer(failure);
        EXPECT_EQ(properties.ipaws.get()->size(), 2) << failure.body.toStdString();
    }
    EXPECT_THAT(next(2), ElementsAre(9, 5));

    fetch(alert(7) + alert(9));
    restart();
    EXPECT_THAT(next(3), ElementsAre(9, 7, 9));
    // An ipaws element with no alerts in it is a valid reply, unlike the empty body above, and
    // clears the list and the table.
    fetch("");
    EXPECT_THAT(next(1), ElementsAre(0));
    restart();
    EXPECT_THAT(sql("SELECT * FROM events"), IsEmpty());
}

TEST_F(PublicAlerts, AreShownWhileTheFileIsDamaged) {
    // Must be written before the restart, so that the handler finds the damaged file when it
    // starts.
    folder.write("storage/ipawsDB.db", QByteArray(4096, 'x'));
    restart();
    fetch(alert(5) + alert(9));
    EXPECT_THAT(next(3), ElementsAre(9, 5, 9));
    EXPECT_FALSE(properties.ipawsDatabaseReady);
    EXPECT_THAT(stderrLines, ElementsAre("Public alerts are kept in memory only: ipawsDB.db: "
                                         "file is not a database"));
    EXPECT_EQ(QFile(file()).size(), 4096);
}

TEST_F(PublicAlerts, AreShownWhileTheDiskIsFullAndStoredOnceItHasRoom) {
    restart();
    fetch(alert(1));
    std::vector<int> shown;
    {
        const FullDisk full;
        restart();
        shown = next(1);
        handler->clearAll();
        fetch(alert(5) + alert(9));
        std::ranges::copy(next(3), std::back_inserter(shown));
    }
    EXPECT_THAT(shown, ElementsAre(1, 9, 5, 9));
    // Once there is room, the file catches up with memory: alerts 5 and 9 are written, and alert
    // 1, cleared while the disk was full, is gone from it.
    clock.advance(15s);
    EXPECT_THAT(sql("SELECT eventID FROM events"), ElementsAre("5", "9"));
}

} // namespace
} // namespace signage
