/*
 * Joins the content server to the in-memory network by translating requests and replies between
 * their types. The server is held by reference, so it must outlive the network's use of the
 * fallback.
 */
#include "support/StandIn.h"

#include <QUrl>

namespace signage {

namespace {

SimulatedReply::Outcome outcomeOf(standin::Fault::Kind kind) {
    using enum SimulatedReply::Outcome;
    switch (kind) {
    case standin::Fault::CutOff:
        return CutOff;
    case standin::Fault::Stall:
        return Stall;
    case standin::Fault::Silence:
        return Silence;
    case standin::Fault::Unreachable:
        return Unreachable;
    // Other kinds deliver the whole reply, though their delay below still applies.
    default:
        return Complete;
    }
}

} // namespace

void serveInMemory(standin::ContentServer& server, SimulatedNetwork& network) {
    network.fallback = [&server](const SentRequest& sent) {
        standin::Request request{sent.scheme, QUrl(sent.raw.url).authority(), sent.path};
        if (sent.raw.body)
            request.form = standin::decodeForm(*sent.raw.body);
        const standin::Reply reply = server.answer(request);

        SimulatedReply simulated{reply.body.bytes, reply.status};
        // Padding becomes real zero bytes, so it counts towards the announced length and the
        // halves.
        simulated.body.append(reply.body.padding, '\0');
        if (reply.fault) {
            simulated.outcome = outcomeOf(reply.fault->kind);
            // Added to the default: a fault of 500 ms answers after 510.
            simulated.delay += reply.fault->delay;
        }
        return simulated;
    };
}

} // namespace signage
