#pragma once

#include "platform/Clock.h"
#include "platform/HttpTransport.h"

#include <QMap>

namespace signage {

/// A request as the server would see it.
struct SentRequest {
    HttpRequest raw;
    Instant time;
    QString scheme;
    QString path;
    QMap<QString, QString> form;
};

struct SimulatedReply {
    enum class Outcome {
        Complete,
        Unreachable,    ///< A transport fault before any response.
        BadCertificate, ///< A security fault before any response.
        Silence,        ///< Nothing at all, for ever.
        CutOff,         ///< Half the body, then a transport fault.
        Stall,          ///< Half the body, then nothing.
    };

    QByteArray body;
    int status = 200;
    Outcome outcome = Outcome::Complete;
    Millis delay = 10ms;
    bool announceLength = true;
};

/// HTTP in memory, on the simulated clock.
class SimulatedNetwork final : public HttpTransport {
public:
    using Handler = std::function<SimulatedReply(const SentRequest&)>;

    explicit SimulatedNetwork(Clock& clock) : clock(clock) {}

    /// Answers every request whose path ends in `pathEnd`, replacing an earlier answer for it.
    void on(const QString& pathEnd, SimulatedReply reply);
    void onRequest(const QString& pathEnd, Handler handler);

    /// What has been sent to paths that end in `pathEnd`, oldest first.
    std::vector<SentRequest> sent(const QString& pathEnd = {}) const;
    void forgetSent() { log.clear(); }

    /// Answers what no other handler does; without it such a request is unreachable.
    Handler fallback;

    /// Long runs switch this off.
    bool recording = true;

    /// The most requests that have ever been open at once.
    long mostOpenTransfers = 0;

    std::unique_ptr<HttpTransfer> start(const HttpRequest& request, HttpListener listener) override;

private:
    SimulatedReply answer(const SentRequest& request) const;

    Clock& clock;
    std::map<QString, Handler> handlers;
    std::vector<SentRequest> log;
    /// Each open transfer holds a copy, which is how they are counted.
    const std::shared_ptr<void> transferToken = std::make_shared<int>();
};

} // namespace signage
