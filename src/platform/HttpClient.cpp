/*
 * Wraps each transport request in a Call that owns the transfer and its deadline timer. Transport
 * events pass through the Call to a listener, while an expiry, a transport fault or a broken limit
 * goes through fail(), which closes the call before it reports. fetch() builds on the same Call
 * with a listener that gathers the body in memory.
 */
#include "platform/HttpClient.h"

#include <QUrl>

namespace signage {

bool isWebAddress(const QString& url) {
    const QUrl parsed(url);
    return parsed.isValid() && !parsed.host().isEmpty() &&
           (parsed.scheme() == "http" || parsed.scheme() == "https");
}

/// One request with its deadline. Every path ends in at most one listener call, as its last act.
class HttpClient::Call final : public HttpTransfer {
public:
    Call(HttpClient& client, const HttpRequest& request, std::optional<Millis> timeout)
        : diagnostics(client.diagnostics), url(request.url), idle(!timeout),
          deadline(
              client.clock, timeout.value_or(client.idleTimeout), [this] { fail(onExpiry); },
              Timer::Mode::Once) {
        if (!isWebAddress(url)) {
            onExpiry = {HttpFault::Kind::Transport, "Not an http or https address"};
            // Failing through the timer delays the fault to a later turn; the listener is still
            // empty while the constructor runs.
            deadline.restart(0ms);
            return;
        }
        deadline.start();
        transfer = client.transport.start(
            request,
            {.onResponse = [this](int status,
                                  auto length) { progress(listener.onResponse, status, length); },
             .onData = [this](const QByteArray& bytes) { progress(listener.onData, bytes); },
             .onFinished =
                 [this] {
                     close();
                     notify(listener.onFinished);
                 },
             .onFault = [this](const HttpFault& fault) { fail(fault); }});
    }

    // By value: the fault may belong to something that is destroyed on the way.
    void fail(HttpFault fault) { // NOLINT(performance-unnecessary-value-param)
        // Closing first stops the timer and drops the transfer, so neither can report a second end
        // while the handler runs.
        close();
        // The query and the user part of an address can hold credentials.
        const QUrl address(url);
        const QString shown = address.toString(QUrl::RemoveQuery | QUrl::RemoveUserInfo);
        diagnostics.report("Request to " + shown + " failed: " + fault.text);
        notify(listener.onFault, fault);
    }

    HttpListener listener;

private:
    void close() {
        deadline.stop();
        transfer.reset();
    }

    template <typename Handler, typename... Args>
    void progress(const Handler& handler, const Args&... args) {
        // An idle limit starts afresh with each event: at 30 s, pieces at 20 s and 45 s move the
        // expiry to 50 s and then 75 s. A time-out given by the caller is never extended. This
        // precedes the handler, which may destroy the call.
        if (idle)
            deadline.restart();
        notify(handler, args...);
    }

    // Works on a copy, because the handler may destroy this call.
    template <typename Handler, typename... Args>
    void notify(Handler handler, const Args&... args) {
        if (handler)
            diagnostics.attempt("Handling a reply failed", [&] { handler(args...); });
    }

    Diagnostics& diagnostics;
    QString url;
    bool idle;
    HttpFault onExpiry{HttpFault::Kind::Timeout, "The request timed out"};
    Timer deadline;
    // Declared last and so destroyed first, while the timer and the listener that its call-backs
    // use still exist.
    std::unique_ptr<HttpTransfer> transfer;
};

HttpClient::HttpClient(HttpTransport& transport, Clock& clock, Diagnostics& diagnostics)
    : transport(transport), clock(clock), diagnostics(diagnostics) {}

std::unique_ptr<HttpTransfer> HttpClient::stream(const HttpRequest& request, HttpListener listener,
                                                 std::optional<Millis> timeout) {
    auto call = std::make_unique<Call>(*this, request, timeout);
    call->listener = std::move(listener);
    return call;
}

std::unique_ptr<HttpTransfer> HttpClient::fetch(const HttpRequest& request,
                                                const HttpLimits& limits, BodyHandler onBody,
                                                FaultHandler onFault) {
    auto call = std::make_unique<Call>(*this, request, limits.timeout);
    // Shared, because notify() copies the handler for each piece; a buffer held by value would
    // lose what the copy appended.
    auto body = std::make_shared<QByteArray>();
    call->listener.onResponse = [self = call.get()](int status, std::optional<std::int64_t>) {
        if (status < 200 || status > 299)
            self->fail({HttpFault::Kind::Status, QString("HTTP status %1").arg(status), status});
    };
    call->listener.onData = [self = call.get(), body, limits](const QByteArray& bytes) {
        // Checked before appending, so the buffer never exceeds the limit: with a limit of 10 and
        // 8 bytes held, 2 more fit and 3 more fail.
        if (body->size() + bytes.size() > limits.maxBytes)
            self->fail({HttpFault::Kind::TooLarge, "The reply is too large"});
        else
            body->append(bytes);
    };
    // Without a body handler, onFinished stays empty and a successful reply ends unannounced.
    if (onBody) {
        call->listener.onFinished = [body, onBody = std::move(onBody)] {
            onBody(std::exchange(*body, {}));
        };
    }
    call->listener.onFault = std::move(onFault);
    return call;
}

} // namespace signage
