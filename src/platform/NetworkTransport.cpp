#include "platform/NetworkTransport.h"

#include "platform/HttpClient.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace signage {

namespace {

// Without a limit Qt reads ahead as fast as the network delivers, however slow the disk is.
constexpr qint64 readBufferSize = qint64{1} << 20;

/// Turns one reply's signals into listener calls. Each handler holds it, so it survives a listener
/// that destroys the transfer.
struct Relay {
    QNetworkReply* reply;
    HttpListener listener;
    bool announced = false;
    bool abandoned = false;

    int status() const {
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

    void deliver() {
        if (!std::exchange(announced, true)) {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            listener.onResponse(status(), length.isValid()
                                              ? std::optional<std::int64_t>(length.toLongLong())
                                              : std::nullopt);
        }
        if (!abandoned && reply->bytesAvailable() > 0)
            listener.onData(reply->readAll());
    }

    void finish() {
        const QNetworkReply::NetworkError error = reply->error();
        // Qt counts an error status as an error too; its codes for those start here.
        const bool answered = error == QNetworkReply::NoError ||
                              (status() >= 400 && error >= QNetworkReply::ContentAccessDenied);
        if (!answered) {
            const bool insecure = error == QNetworkReply::SslHandshakeFailedError ||
                                  error == QNetworkReply::InsecureRedirectError;
            listener.onFault({insecure ? HttpFault::Kind::Security : HttpFault::Kind::Transport,
                              reply->errorString(), status()});
            return;
        }
        deliver();
        if (!abandoned)
            listener.onFinished();
    }
};

class NetworkTransfer final : public HttpTransfer {
public:
    NetworkTransfer(QNetworkReply* reply, HttpListener listener)
        : relay(std::make_shared<Relay>(Relay{reply, std::move(listener)})) {
        reply->setReadBufferSize(readBufferSize);
        listen(&QNetworkReply::readyRead, &Relay::deliver);
        listen(&QNetworkReply::finished, &Relay::finish);
    }

    ~NetworkTransfer() override {
        relay->abandoned = true;
        // Aborting from inside one of the reply's own signals is not safe, and deleting aborts.
        relay->reply->deleteLater();
    }

private:
    template <typename QtSignal>
    void listen(QtSignal signal, void (Relay::*handler)()) {
        QObject::connect(relay->reply, signal, relay->reply, [relay = relay, handler] {
            if (!relay->abandoned)
                ((*relay).*handler)();
        });
    }

    std::shared_ptr<Relay> relay;
};

} // namespace

NetworkTransport::NetworkTransport() : manager(std::make_unique<QNetworkAccessManager>()) {}

NetworkTransport::~NetworkTransport() = default;

std::unique_ptr<HttpTransfer> NetworkTransport::start(const HttpRequest& request,
                                                      HttpListener listener) {
    QNetworkRequest outgoing{QUrl(request.url)};
    outgoing.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                          QNetworkRequest::NoLessSafeRedirectPolicy);
    // One stalled stream must not hold up the others on a shared connection.
    outgoing.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    // Past 10 MB, Qt would take XML that compresses as well as a schedule does for an attack.
    outgoing.setDecompressedSafetyCheckThreshold(HttpLimits().maxBytes);
    for (const auto& [name, value] : request.headers)
        outgoing.setRawHeader(name, value);
    QNetworkReply* reply =
        request.body ? manager->post(outgoing, *request.body) : manager->get(outgoing);
    return std::make_unique<NetworkTransfer>(reply, std::move(listener));
}

} // namespace signage
