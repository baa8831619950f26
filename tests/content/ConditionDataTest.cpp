#include "content/ConditionDataService.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

using namespace testing;

constexpr const char* operation = "getConditionData.php";

struct ConditionDataTest : PropertiesFixture {
    /// Whether the reply interrupted the schedule.
    bool receive(const QByteArray& body) {
        network.on(operation, {body});
        service.updateConditionData();
        clock.advance(1s);
        return std::exchange(properties.inturruptSchedule, false);
    }

    ConditionDataService service{platform, properties};
};

TEST_F(ConditionDataTest, EveryReplyInterruptsAndOnlyEntriesReplaceTheData) {
    EXPECT_TRUE(receive(""));
    EXPECT_FALSE(properties.demoConditionData);
    for (const char* body : {"<conditions><conditionData><conditionID>1</conditionID>"
                             "<name>temp</name><value>72</value></conditionData>"
                             "<conditionData><name>rain</name></conditionData></conditions>",
                             "<conditions/>", "<status>ok</status>"}) {
        EXPECT_TRUE(receive(body));
        EXPECT_THAT(properties.demoConditionData.value(),
                    ElementsAre(FieldsAre("1", "temp", "72"),
                                FieldsAre(std::nullopt, "rain", std::nullopt)));
    }
}

TEST_F(ConditionDataTest, FaultsShareOneRetryWhichTakesTheStateOfItsOwnMoment) {
    const Instant begin = clock.now();
    properties.availableConnection = SecureStatus::UNSECURE;
    network.on(operation, {.outcome = SimulatedReply::Outcome::Silence});
    service.updateConditionData();
    clock.advance(5s);
    service.updateConditionData();
    clock.advance(31s);
    EXPECT_FALSE(properties.inturruptSchedule);

    properties.availableConnection = SecureStatus::SECURE;
    properties.displayID = 42;
    network.on(operation, {});
    clock.advance(5min);
    const std::vector<SentRequest> sent = network.sent(operation);
    ASSERT_THAT(sent, SizeIs(3));
    EXPECT_EQ(sent[1].scheme, "http");
    EXPECT_EQ(sent[2].scheme, "https");
    EXPECT_EQ(sent[2].time, begin + 40s);
    EXPECT_EQ(sent[2].form.value("displayID"), "42");
    EXPECT_TRUE(properties.inturruptSchedule);
}

} // namespace
} // namespace signage
