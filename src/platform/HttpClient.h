#pragma once

#include "platform/Clock.h"
#include "platform/HttpTransport.h"

namespace signage {

struct HttpLimits {
    /// For the whole request. Without one, the client's idle time-out applies.
    std::optional<Millis> timeout;
    /// For a body that is held in memory.
    qsizetype maxBytes = qsizetype{64} << 20;
};

/// True for an absolute http or https address.
bool isWebAddress(const QString& url);

/// Adds time-outs, limits and the scheme check to a transport. Call-backs come in a later turn,
/// may be left empty and may destroy their transfer; their exceptions are reported, not passed on.
class HttpClient {
public:
    using BodyHandler = std::function<void(const QByteArray& body)>;
    using FaultHandler = std::function<void(const HttpFault&)>;

    static constexpr Millis initialIdleTimeout = 30s;

    HttpClient(HttpTransport& transport, Clock& clock, Diagnostics& diagnostics);

    /// How long a later request without a time-out of its own may stay silent.
    void setDefaultIdleTimeout(Millis timeout) { idleTimeout = timeout; }

    /// Hands over the reply piece by piece. An error status is the listener's to judge.
    [[nodiscard]] std::unique_ptr<HttpTransfer>
    stream(const HttpRequest& request, HttpListener listener, std::optional<Millis> timeout = {});

    /// Hands over the whole body of a 2xx reply; anything else is a fault.
    [[nodiscard]] std::unique_ptr<HttpTransfer> fetch(const HttpRequest& request,
                                                      const HttpLimits& limits, BodyHandler onBody,
                                                      FaultHandler onFault);

private:
    class Call;

    HttpTransport& transport;
    Clock& clock;
    Diagnostics& diagnostics;
    Millis idleTimeout = initialIdleTimeout;
};

} // namespace signage
