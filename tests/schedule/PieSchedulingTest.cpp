#include "schedule/PieStore.h"
#include "schedule/PieWarehouse.h"
#include "schedule/SelectionFixture.h"

namespace signage {
namespace {

using namespace testing;

constexpr BasePie unequalShares{
    .schoolPercentage = 30, .cityPercentage = 40, .sponsorPercentage = 10, .adminPercentage = 20};

TransitoryPie window(const char* start, const char* end, double city = 70) {
    return {{10, city, 10, 10}, 1, start, end};
}

struct PieTest : SelectionFixture {
    /// One schedule for each group, numbered from 1.
    void addGroups(std::initializer_list<const char*> groups) {
        int id = 0;
        for (const char* group : groups)
            addPlayableSchedule(connection, ++id, {{"type", group}});
    }

    void addSponsor(int id, const char* group, SqlFields changes = {}) {
        changes.insert(changes.end(), {{"type", group}, {"sponsor", 1}});
        addPlayableSchedule(connection, id, changes);
    }

    void start() { pies.emplace(platform, properties, store); }

    QStringList answers(int count) {
        QStringList names;
        while (count-- > 0) {
            pies->getNextKAVGroupType();
            names.append(pies->currentGroupType);
        }
        return names;
    }

    std::vector<int> play(int count) {
        std::vector<int> instances;
        while (count-- > 0)
            instances.push_back(instanceOf(selector.getNextKAVAd(*pies)));
        return instances;
    }

    void receive(const QByteArray& body) {
        network.on("getPies.php", {body});
        pies->updatePies();
        clock.advance(1s);
    }

    const CurrentPie& pie() const { return *properties.currentPie.get(); }
    const PlayGroup& group(int index) const { return properties.KAVPlayGroups.get()->at(index); }

    PieStore store{connection, clock};
    std::optional<PieWarehouse> pies;
};

using PieStoreTest = PieTest;
using PlayGroupTest = PieTest;
using PieSelectionTest = PieTest;

TEST_F(PieStoreTest, FindsThePieInForceAndTheNextDecision) {
    store.saveTransitoryPies({window("12:00:00", "13:00:00", 50),
                              window("08:00:00", "10:00:00", 60), window("09:00:00", "09:45:00"),
                              window("22:00:00", "02:00:00"), window("07:30", "23:00:00"),
                              window("00:00:00", "9:00:00")});
    const struct {
        int hour, minute, second;
        double city;
        int nextHour;
    } cases[] = {{7, 0, 0, 0, 8},   {8, 0, 0, 0.6, 10}, {9, 30, 0, 0.6, 10}, {10, 0, 0, 0.6, 10},
                 {10, 0, 1, 0, 12}, {14, 0, 0, 0, 22},  {23, 0, 0, 0, 24}};
    for (const auto& [hour, minute, second, city, nextHour] : cases) {
        setTime(hour, minute, second);
        const auto inForce = store.getAvailableTransitoryPie();
        EXPECT_EQ(inForce ? inForce->cityPercentage : 0, city) << hour;
        EXPECT_EQ(store.getNextTransPieToPlay(), fromLocal({2024, 6, 3, nextHour})) << hour;
    }
}

TEST_F(PieStoreTest, AFailedSaveLeavesTheEarlierPies) {
    EXPECT_EQ(store.getBasePie().cityPercentage, 0.25);
    store.saveBasePie(unequalShares);
    store.saveTransitoryPies({window("08:00:00", "10:00:00", 60)});
    for (const std::string table : {"basePie", "transitoryPie"}) {
        connection.query("CREATE TRIGGER refuse_" + table + " BEFORE INSERT ON " + table +
                         " WHEN new.cityPercentage = 1 BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    EXPECT_THROW(store.saveBasePie({.cityPercentage = 1}), SqlError);
    EXPECT_THROW(store.saveTransitoryPies({window("", ""), window("", "", 1)}), SqlError);
    EXPECT_THAT(store.getBasePie(), FieldsAre(0.3, 0.4, 0.1, 0.2));
    EXPECT_THAT(store.getTransitoryPies(), ElementsAre(Field(&BasePie::cityPercentage, 0.6)));
}

TEST_F(PieStoreTest, SponsorsAreListedByTheDayAndCountedByTheMoment) {
    addGroups({"city"});
    addSponsor(2, "city", {{"startDateTime", clock.now() - 1h}});
    addSponsor(3, "city", {{"endDateTime", clock.now() - 1h}});
    addSponsor(4, "city", {{"startDateTime", startOfDay(clock.now())}, {"weekday", "FRI"}});
    addSponsor(5, "city", {{"ready", 0}});
    addSponsor(6, "school");
    EXPECT_THAT(store.getAllAvailableSponsors("city"), ElementsAre(3, 4));
    EXPECT_EQ(store.getSponsorCountOfCurrentType("city"), 1);
    EXPECT_EQ(store.getCountOfCurrentType("city"), 1);
}

TEST_F(PieTest, RepliesReplaceWhatTheyHoldAndTakeEffectAtOnce) {
    const QByteArray now = "<pie><entryID>4</entryID><cityPercentage>60</cityPercentage>"
                           "<startTime>09:00:00</startTime><endTime>11:00:00</endTime></pie>";
    properties.displayID = 42;
    start();
    receive("<pies>" + now + now + "</pies>");
    EXPECT_EQ(network.sent("getPies.php").at(0).form.value("displayID"), "42");
    EXPECT_THAT(store.getTransitoryPies(),
                AllOf(SizeIs(2), Each(Field(&TransitoryPie::entryID, 4))));
    EXPECT_EQ(pie().schoolPercentage, 0);

    for (const char* rest : {"", "<pies/>", "<pies><pie/></pies>"}) {
        receive(QByteArray("<basePie><cityPercentage>12.5</cityPercentage></basePie>") + rest);
        EXPECT_EQ(pie().cityPercentage, 0.6) << rest;
    }
    receive("<basePie/><pies>none</pies>");
    EXPECT_EQ(pie().cityPercentage, 0.125);

    // A reply that a newer request has overtaken is ignored.
    network.on("getPies.php", {.body = "<pies>" + now + "</pies>", .delay = 500ms});
    pies->updatePies();
    receive("");
    EXPECT_EQ(pie().cityPercentage, 0.125);
}

TEST_F(PieTest, FourSponsorsGetSlotsAndSlicesAndAFifthTakesTheSlicesAway) {
    addSponsor(1, "school");
    addSponsor(2, "city");
    addSponsor(3, "city");
    start();
    EXPECT_DOUBLE_EQ(pie().cityPercentage, 0.2);
    EXPECT_DOUBLE_EQ(pie().schoolPercentage, 0.225);
    EXPECT_EQ(std::pair(pie().slot3, pie().slot4), std::pair(0.025, 0.0));
    EXPECT_FALSE(group(7).active);

    addSponsor(4, "school");
    addSponsor(5, "city");
    receive("");
    EXPECT_DOUBLE_EQ(pie().cityPercentage, 0.175);
    EXPECT_EQ(pie().slot1, 0);
    EXPECT_THAT((std::array{group(4).scheduleID, group(5).scheduleID, group(6).scheduleID,
                            group(7).scheduleID}),
                ElementsAre(2, 3, 5, 1));
}

TEST_F(PlayGroupTest, TheGroupFurthestBehindItsShareIsNext) {
    addGroups({"city", "school", "tarvine", "sponsor"});
    store.saveBasePie(unequalShares);
    start();
    EXPECT_EQ(answers(10).join(' '),
              "city school tarvine sponsor city school city tarvine school city");
    EXPECT_EQ(group(0).currentPercentage.get(), "33%");

    addSponsor(9, "city");
    start();
    const QStringList withSponsor = answers(40);
    EXPECT_EQ(withSponsor.count("slot1"), 1);
    EXPECT_EQ(withSponsor.indexOf("slot1"), 10);
}

TEST_F(PlayGroupTest, NoGroupComesTwiceInARowUntilItHasWaitedTwentyChoices) {
    store.saveBasePie(window("", ""));
    addGroups({"city"});
    start();
    const QString cycle = "city " + QString("none ").repeated(20);
    EXPECT_EQ(answers(43).join(' '), cycle + cycle + "city");

    addGroups({"city", "school"});
    start();
    EXPECT_EQ(answers(6).join(' '), "city school city school city school");

    addGroups({"city", "school", "tarvine", "sponsor"});
    start();
    EXPECT_EQ(answers(40).count("city"), 20);
}

TEST_F(PlayGroupTest, ASlotIsNeverForced) {
    addSponsor(9, "city");
    start();
    EXPECT_EQ(answers(30).join(' '), "slot1" + QString(" none").repeated(29));
    EXPECT_TRUE(pies->playSponsor());
    EXPECT_EQ(pies->currentScheduleID(), 9);
}

TEST_F(PlayGroupTest, TalliesAreBackedUpAroundTransitoryPies) {
    addGroups({"city", "school"});
    store.saveTransitoryPies({window("11:00:00", "12:00:00"), window("13:00:00", "14:00:00")});
    start();
    // The two groups alternate, so each gets half of these choices.
    const int steps[][3] = {{10, 20, 10}, {11, 8, 4}, {12, 12, 20}, {13, 6, 3}, {14, 2, 37 + 1}};
    for (const auto& [hour, choices, tally] : steps) {
        setTime(hour, 30);
        answers(choices);
        EXPECT_EQ(group(0).playTally.get(), tally) << hour;
        EXPECT_EQ(pie().cityPercentage, hour % 2 ? 0.7 : 0.25) << hour;
    }
}

TEST_F(PlayGroupTest, GroupsAreSwitchedOnWithinAMinuteAndStayOn) {
    addGroups({"city"});
    addPlayableSchedule(
        connection, 2,
        {{"type", "school"}, {"dayStartingTime", 10 * 3600}, {"dayEndingTime", 11 * 3600}});
    start();
    clock.advance(59s);
    EXPECT_EQ(answers(2).join(' '), "city none");
    clock.advance(1s);
    EXPECT_EQ(answers(2).join(' '), "school city");
    clock.advance(2h);
    EXPECT_EQ(answers(1).join(' '), "school");
    EXPECT_EQ(group(0).playTally.get(), 2);
}

TEST_F(PieSelectionTest, EachGroupRotatesByItselfAndSponsorsPlayOnlyInTheirSlots) {
    addGroups({"city", "school", "tarvine", "sponsor", "city"});
    addSponsor(9, "city", {{"orderID", 0}});
    store.saveBasePie(unequalShares);
    start();
    EXPECT_THAT(play(11), ElementsAre(1, 2, 3, 4, 5, 2, 1, 3, 2, 5, 9));
    EXPECT_EQ(properties.kavPiePlaying.get(), "slot1");
}

TEST_F(PieSelectionTest, TheTwoResetsReachDifferentRows) {
    addPlayableSchedule(connection, 1, {{"maxRotationFrequency", 5}});
    addPlayableSchedule(connection, 2, {{"type", "school"}, {"rotationFrequency", 4}});
    start();
    EXPECT_THAT(play(1), ElementsAre(1));
    EXPECT_THAT(monday("played || rotationFrequency"), ElementsAre("10", "13"));

    connection.query("UPDATE basic_advertisements SET played = 0 WHERE instanceID = 1");
    start();
    properties.seekToConditional = true;
    EXPECT_THAT(play(1), ElementsAre(0));
    EXPECT_THAT(monday("played || rotationFrequency"), ElementsAre("04", "03"));
}

TEST_F(PieSelectionTest, AStatementThatFailsWithAScheduleInHandDisqualifiesIt) {
    addGroups({"city", "school"});
    connection.query("CREATE TRIGGER refuse BEFORE UPDATE OF played ON basic_advertisements "
                     "WHEN NEW.played = 1 AND OLD.instanceID = 1 "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    start();
    EXPECT_THAT(play(2), ElementsAre(0, 2));
    EXPECT_THAT(monday("ready"), ElementsAre("0", "1"));
    EXPECT_THAT(waitingMessages(log, 1062),
                ElementsAre("Basic Advertisement Disqualified! Error With InstanceID: [1]"));
}

TEST_F(PieSelectionTest, ANightCountsNoChoicesAndWritesNothing) {
    const SqlFields fromSix{{"dayStartingTime", 6 * 3600}, {"maxRotationFrequency", 2}};
    addPlayableSchedule(connection, 1, fromSix);
    addSponsor(2, "city", fromSix);
    // Open all night, but out of turns until its group plays.
    addSponsor(3, "city");
    // Open and due, but it began too late to get a slot today.
    addSponsor(4, "school", {{"startDateTime", fromLocal({2024, 6, 3, 1})}, {"played", 0}});
    setTime(5, 58);
    start();
    const std::int64_t changes = connection.totalChanges();
    for (int tick = 0; tick < 2400; ++tick, clock.block(50ms))
        ASSERT_THAT(play(1), ElementsAre(0));
    EXPECT_EQ(connection.totalChanges(), changes);
    EXPECT_EQ(group(4).playTally + group(5).playTally, 0);

    clock.advance(1min);
    EXPECT_THAT(play(2), ElementsAre(1, 2));
    EXPECT_EQ(pie().slot2, 0.025);
}

} // namespace
} // namespace signage
