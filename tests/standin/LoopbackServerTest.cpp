/*
 * Runs the real HTTP client against a content server on the loopback interface. Tests set up
 * content and faults through with(), fetch over HTTP, and then look at the body, the kind of fault
 * or the requests the server recorded. A fetch pumps the event loop until one of its two callbacks
 * has run.
 */
#include "standin/LoopbackServer.h"

#include "platform/HttpClient.h"
#include "platform/SystemPlatform.h"
#include "support/EventLoop.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace signage::standin {

namespace {

struct LoopbackServerTest : testing::Test {
    /// The body, or none after a fault.
    std::optional<QByteArray> fetch(const QString& path, std::optional<QByteArray> form = {},
                                    Millis timeout = 60s) {
        std::optional<QByteArray> body;
        // Without this, a fault left from an earlier fetch would end the wait at once.
        faultKind.reset();
        const auto transfer = system.platform().http.fetch(
            {"http://" + loopback.host() + path,
             std::move(form),
             {{"Content-Type", "application/x-www-form-urlencoded"}}},
            {timeout}, [&](const QByteArray& bytes) { body = bytes; },
            [&](const HttpFault& fault) { faultKind = fault.kind; });
        // The callbacks refer to the local body, so the function must not return before one of
        // them has run.
        EXPECT_TRUE(pumpUntil([&] { return body || faultKind; }));
        return body;
    }

    SystemPlatform system;
    LoopbackServer loopback;
    std::optional<HttpFault::Kind> faultKind;
};

TEST_F(LoopbackServerTest, CarriesLongFormsAndPaddedFilesWhole) {
    loopback.with([](ContentServer& server) {
        // Large enough that the file cannot be expected in a single read; a body cut off after the
        // first part would fail the comparison.
        server.content.addSchedule({image(1, "head")}).package.media[0].file.padding = 200'000;
    });
    EXPECT_EQ(fetch("/media/image1.png"), "head" + QByteArray(200'000, '\0'));

    const QByteArray filler(100'000, 'x');
    ASSERT_TRUE(fetch("/php/dravo/reportError.php", "message=a+b%2B" + filler));
    const auto sent = loopback.with([](ContentServer& server) { return server.received(".php"); });
    ASSERT_EQ(sent.size(), 1U);
    // In form encoding a plus sign stands for a space and %2B for a plus sign, so "a+b%2B" arrives
    // as "a b+".
    EXPECT_EQ(sent[0].field("message"), "a b+" + filler);
}

TEST_F(LoopbackServerTest, EachFaultShowsOnTheWireAndThenIsOver) {
    using enum HttpFault::Kind;
    const std::pair<Fault::Kind, HttpFault::Kind> cases[] = {{Fault::Status, Status},
                                                             {Fault::CutOff, Transport},
                                                             {Fault::Unreachable, Transport},
                                                             {Fault::Stall, Timeout},
                                                             {Fault::Silence, Timeout}};
    loopback.with([](ContentServer& server) { server.content.feeds["/news"] = "<rss/>"; });
    for (const auto& [kind, seen] : cases) {
        loopback.with([kind = kind](ContentServer& server) {
            server.faults["news"] = {.kind = kind, .times = 1};
        });
        // Stall and silence show only when the client's timeout runs out, so those cases use half
        // a second instead of a minute.
        EXPECT_FALSE(fetch("/news", {}, seen == Timeout ? 500ms : 60s)) << kind;
        EXPECT_EQ(faultKind, seen) << kind;
        // The client may notice the failure before the server has struck off the used fault, so
        // the next fetch waits for that.
        ASSERT_TRUE(pumpUntil([&] {
            return loopback.with([](ContentServer& server) { return server.faults.isEmpty(); });
        }));
        EXPECT_EQ(fetch("/news"), "<rss/>") << kind;
    }
}

} // namespace

} // namespace signage::standin
