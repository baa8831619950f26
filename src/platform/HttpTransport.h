#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace signage {

struct HttpRequest {
    QString url;
    /// With a body the request is a POST, without one a GET.
    std::optional<QByteArray> body;
    std::vector<std::pair<QByteArray, QByteArray>> headers;
};

struct HttpFault {
    enum class Kind {
        Transport, ///< No connection, a broken one, or an address that is not http or https.
        Security,  ///< The secure handshake or the certificate check failed.
        Status,    ///< The server answered outside 2xx.
        TooLarge,  ///< The reply would not fit in its memory limit.
        Timeout,
        Refused, ///< Never sent, because the previous send is still pending.
    };

    Kind kind = Kind::Transport;
    QString text;
    /// The HTTP status, or 0 when none was received.
    int status = 0;

    /// True when the request failed in transport or by its status.
    bool hasTransportCause() const {
        return kind == Kind::Transport || kind == Kind::Security || kind == Kind::Status;
    }
};

/// What a transfer reports, always in a later turn than its start: `onResponse` once whatever the
/// status, `onData` for each piece of the body, then `onFinished`; or `onFault` at any point.
struct HttpListener {
    std::function<void(int status, std::optional<std::int64_t> announcedLength)> onResponse;
    std::function<void(const QByteArray& bytes)> onData;
    std::function<void()> onFinished;
    std::function<void(const HttpFault&)> onFault;
};

/// A request under way. Destroying it, also from one of its call-backs, abandons it in silence.
class HttpTransfer {
public:
    virtual ~HttpTransfer() = default;
};

/// Moves bytes for `HttpClient`: the network in the program, memory in tests.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    [[nodiscard]] virtual std::unique_ptr<HttpTransfer> start(const HttpRequest& request,
                                                              HttpListener listener) = 0;
};

} // namespace signage
