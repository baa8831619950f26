/*
 * Answers HTTP requests from memory. The network picks a reply as soon as a request starts and
 * hands it to a transfer, which turns it into a queue of listener calls. A timer on the given
 * clock then plays that queue, so the reply's delay passes in the clock's time and comes before
 * the first notice only.
 */
#include "support/SimulatedNetwork.h"

#include <QUrl>

#include <deque>

namespace signage {

namespace {

using Outcome = SimulatedReply::Outcome;

QMap<QString, QString> decodeForm(QByteArray body) {
    QMap<QString, QString> form;
    // Plus signs become spaces before percent decoding, so that an encoded plus, %2B, survives as
    // a plus.
    for (const QByteArray& field : body.replace('+', ' ').split('&')) {
        const QList<QByteArray> parts = field.split('=');
        // A field without exactly one equals sign is left out, and of a repeated name the last
        // value stays.
        if (parts.size() == 2)
            form.insert(QUrl::fromPercentEncoding(parts[0]), QUrl::fromPercentEncoding(parts[1]));
    }
    return form;
}

/// Plays a reply to its listener, one notice per turn.
class SimulatedTransfer final : public HttpTransfer {
public:
    SimulatedTransfer(Clock& clock, const SimulatedReply& reply, const HttpListener& listener,
                      std::shared_ptr<void> token)
        : token(std::move(token)), timer(
                                       clock, reply.delay, [this] { step(); }, Timer::Mode::Once) {
        const auto addFault = [&](HttpFault::Kind kind, const char* text) {
            steps.emplace_back(std::bind_front(listener.onFault, HttpFault{kind, text}));
        };
        const auto addData = [&](const QByteArray& bytes) {
            if (!bytes.isEmpty())
                steps.emplace_back(std::bind_front(listener.onData, bytes));
        };
        // Rounded down: a body of 5 bytes arrives as 2 and then 3, and a cut-off or stalled one
        // ends after the 2. A body of 1 byte has an empty first half, which addData skips.
        const qsizetype half = reply.body.size() / 2;

        if (reply.outcome == Outcome::Unreachable) {
            addFault(HttpFault::Kind::Transport, "Connection refused");
        } else if (reply.outcome == Outcome::BadCertificate) {
            addFault(HttpFault::Kind::Security, "SSL handshake failed");
        } else if (reply.outcome != Outcome::Silence) {
            std::optional<std::int64_t> length;
            // The full size is announced even when only half the body will follow, as a real
            // server's header would.
            if (reply.announceLength)
                length = reply.body.size();
            steps.emplace_back(std::bind_front(listener.onResponse, reply.status, length));
            addData(reply.body.left(half));
        }
        if (reply.outcome == Outcome::CutOff)
            addFault(HttpFault::Kind::Transport, "Connection closed");
        if (reply.outcome == Outcome::Complete) {
            addData(reply.body.mid(half));
            steps.push_back(listener.onFinished);
        }
        // Silence queues nothing, so its timer never starts and the listener hears nothing.
        if (!steps.empty())
            timer.start();
    }

private:
    void step() {
        // The notice is moved to a local and the next step is scheduled before the call, because
        // the listener may destroy this transfer from within it. Nothing after the call may touch
        // a member.
        const std::function<void()> notice = std::move(steps.front());
        steps.pop_front();
        if (!steps.empty())
            timer.restart(0ms);
        notice();
    }

    // Held for the transfer's lifetime; its release is what lowers the count of open transfers.
    std::shared_ptr<void> token;
    Timer timer;
    std::deque<std::function<void()>> steps;
};

} // namespace

void SimulatedNetwork::on(const QString& pathEnd, SimulatedReply reply) {
    onRequest(pathEnd, [reply = std::move(reply)](const SentRequest&) { return reply; });
}

void SimulatedNetwork::onRequest(const QString& pathEnd, Handler handler) {
    handlers[pathEnd] = std::move(handler);
}

std::vector<SentRequest> SimulatedNetwork::sent(const QString& pathEnd) const {
    std::vector<SentRequest> matching;
    for (const SentRequest& request : log) {
        if (request.path.endsWith(pathEnd))
            matching.push_back(request);
    }
    return matching;
}

SimulatedReply SimulatedNetwork::answer(const SentRequest& request) const {
    // Handlers are tried in the sort order of their path ends, not in the order they were added,
    // and the first match wins. An empty path end sorts first and matches every path, so it would
    // hide the others.
    for (const auto& [pathEnd, handler] : handlers) {
        if (request.path.endsWith(pathEnd))
            return handler(request);
    }
    return fallback ? fallback(request) : SimulatedReply{.outcome = Outcome::Unreachable};
}

std::unique_ptr<HttpTransfer> SimulatedNetwork::start(const HttpRequest& request,
                                                      HttpListener listener) {
    const QUrl url(request.url);
    const SentRequest seen{request, clock.now(), url.scheme(), url.path(),
                           decodeForm(request.body.value_or(QByteArray()))};
    if (recording)
        log.push_back(seen);
    // The network's own copy stands in for the transfer about to be made: with two open the count
    // is 3, which is right once this one has joined them.
    mostOpenTransfers = std::max(mostOpenTransfers, transferToken.use_count());
    return std::make_unique<SimulatedTransfer>(clock, answer(seen), listener, transferToken);
}

} // namespace signage
