/*
 * Drives FormRequest over a simulated network and clock, so that delays and time-outs of minutes
 * cost no real waiting. The fixture's send() posts one form field and collects the outcome, either
 * the text of the reply's n element or the kind of fault. A test scripts its URLs, sends, and then
 * advances the clock to let replies and time-outs arrive, before it compares the collected lists.
 */
#include "platform/FormRequest.h"

#include "support/SimulatedPlatform.h"

#include <gmock/gmock.h>

namespace signage {
namespace {

using testing::ElementsAre;
using Kind = HttpFault::Kind;
using Outcome = SimulatedReply::Outcome;

struct FormRequestTest : testing::Test, SimulatedPlatform {
    FormRequestTest() {
        // The value goes between the tags unescaped, so what a test sends through /echo must hold
        // no markup characters.
        network.onRequest("/echo", [](const SentRequest& request) {
            return SimulatedReply{"<n>" + request.form["n"].toUtf8() + "</n>"};
        });
    }

    void send(FormRequest& request, const QString& url, const QString& n = "") {
        request.send(
            url, {{"n", n}},
            [this](const XmlElement& reply) { replies << reply["n"].text().value_or("nothing"); },
            [this](const HttpFault& fault) { faults.push_back(fault.kind); });
    }

    QStringList replies;
    std::vector<Kind> faults;
};

TEST_F(FormRequestTest, TheSendingRuleDecidesWhatASecondSendDoes) {
    const std::tuple<SendRule, QStringList, std::vector<Kind>> cases[] = {
        {SendRule::RefuseSecond, {"a+b =c%é"}, {Kind::Refused}},
        {SendRule::NewestWins, {"second"}, {}},
        {SendRule::Parallel, {"a+b =c%é", "second"}, {}},
    };
    // The first value holds characters with a meaning in form encoding and one beyond ASCII, so it
    // matches only if it survives the trip. Exchanging the lists for empty ones keeps one rule's
    // results out of the next round.
    for (const auto& [rule, expectedReplies, expectedFaults] : cases) {
        FormRequest request(http, rule);
        send(request, "http://cms.test/echo", "a+b =c%é");
        send(request, "http://cms.test/echo", "second");
        clock.advance(1s);
        EXPECT_EQ(std::exchange(replies, {}), expectedReplies);
        EXPECT_EQ(std::exchange(faults, {}), expectedFaults);
        EXPECT_FALSE(request.pending());
    }
}

TEST_F(FormRequestTest, FaultsTellTheirCauseAndNonsenseIsAnEmptyReply) {
    network.on("/status", {"<n>1</n>", 500});
    network.on("/cut", {.body = "<n>1</n><n>2</n>", .outcome = Outcome::CutOff});
    // One byte more than 64 MiB, which is 67,108,865 bytes.
    network.on("/large", {QByteArray((64 << 20) + 1, ' ')});
    network.on("/stall", {.body = "<n>1</n><n>2</n>", .outcome = Outcome::Stall});
    network.on("/nonsense", {"<n>1</n><"});
    FormRequest request(http, SendRule::RefuseSecond);
    for (const char* url :
         {"http://cms.test/status", "http://cms.test/cut", "http://cms.test/large",
          "http://cms.test/stall", "file:///echo", "http://cms.test/nonsense"}) {
        send(request, url);
        // The request refuses a second send, so the minute must be long enough to end each
        // exchange, the stalled one included; otherwise Refused would appear among the faults.
        clock.advance(1min);
    }
    EXPECT_THAT(faults, ElementsAre(Kind::Status, Kind::Transport, Kind::TooLarge, Kind::Timeout,
                                    Kind::Transport));
    EXPECT_THAT(replies, ElementsAre("nothing"));
}

TEST_F(FormRequestTest, AnOwnTimeOutReplacesTheDefaultIdleTimeOut) {
    network.on("/slow", {.body = "<n>late</n>", .delay = 5min});
    FormRequest patient(http, SendRule::Parallel, 30min);
    FormRequest brief(http, SendRule::Parallel, 45s);
    FormRequest plain(http, SendRule::Parallel);
    send(patient, "https://cms.test/slow");
    send(plain, "https://cms.test/slow");
    // The new default reaches only what is sent after it: the first plain send is gone after 30
    // seconds, while the second lives to get its reply after 5 minutes.
    http.setDefaultIdleTimeout(30min);
    send(brief, "https://cms.test/slow");
    send(plain, "https://cms.test/slow");

    clock.advance(30s);
    EXPECT_THAT(faults, ElementsAre(Kind::Timeout));
    clock.advance(15s);
    EXPECT_EQ(faults.size(), 2u);
    clock.advance(1h);
    EXPECT_THAT(replies, ElementsAre("late", "late"));
}

TEST_F(FormRequestTest, AHandlerMayDestroyTheRequestAndThrow) {
    auto request = std::make_unique<FormRequest>(http, SendRule::Parallel);
    request->send("http://cms.test/echo", {}, [&](const XmlElement&) {
        request.reset();
        throw std::runtime_error("oops");
    });
    // Still under way when the first reply's handler destroys the request, so neither of its own
    // handlers may run.
    send(*request, "http://cms.test/echo", "abandoned");
    clock.advance(1min);
    EXPECT_THAT(replies, ElementsAre());
    EXPECT_THAT(stderrLines, ElementsAre("Handling a reply failed: oops"));
}

} // namespace
} // namespace signage
