/*
 * Runs the real HttpClient of SystemPlatform against small servers on the loopback address.
 * ScriptedServer maps a path to raw reply bytes, which lets a test send truncated, compressed or
 * redirecting replies, and it gathers what clients sent. The fixture's fetch() pumps the event
 * loop until a transfer ends and gives either the body or the kind of fault, so that one
 * comparison covers both.
 */
#include "platform/HttpClient.h"
#include "platform/SystemPlatform.h"
#include "support/EventLoop.h"
#include "support/Printers.h"
#include "support/TempFolder.h"

#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpSocket>

#include <gmock/gmock.h>

namespace signage {
namespace {

using Kind = HttpFault::Kind;

/// Answers each request with the raw bytes given for its path, and hangs up.
class ScriptedServer {
public:
    // The caller owns the server, which may be a plain or a TLS one, and must keep it alive longer
    // than this object. Listening without a port lets the system choose a free one, which url()
    // then reads back.
    explicit ScriptedServer(QTcpServer& server) : server(server) {
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &context, [this] {
            QTcpSocket* socket = this->server.nextPendingConnection();
            QObject::connect(socket, &QTcpSocket::readyRead, &context, [this, socket] {
                const QByteArray request = socket->readAll();
                received += request;
                // Only a piece with the request line is answered, so a form body that arrives on
                // its own does not set off a second reply.
                if (request.contains(" HTTP/1.1\r\n")) {
                    // The path is the second word: "GET /ok HTTP/1.1" gives "/ok". A path without
                    // a script gets no bytes, just the hang-up.
                    socket->write(script.value(request.split(' ').value(1)));
                    socket->disconnectFromHost();
                }
            });
        });
    }

    QString url(const char* scheme, const char* path) const {
        return QString("%1://127.0.0.1:%2%3").arg(scheme).arg(server.serverPort()).arg(path);
    }

    // The head may carry more header lines after the status, joined by line breaks, as in "302
    // Found\r\nLocation: /ok". The length is taken from the body given here, so chopping the
    // finished reply leaves it too short for its own header.
    static QByteArray reply(const QByteArray& head, const QByteArray& body = "") {
        return "HTTP/1.1 " + head +
               "\r\nConnection: close\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\n\r\n" + body;
    }

    QMap<QByteArray, QByteArray> script{{"/ok", reply("200 OK", "hello")}};
    QByteArray received;

private:
    QTcpServer& server;
    // Owns the connections to the handlers above, which end with it; being declared last, it goes
    // before the members that they use.
    QObject context;
};

struct NetworkTransportTest : testing::Test {
    using Result = std::variant<QByteArray, Kind>;

    // The transfer is kept until one of its handlers has run, and is dropped inside that handler.
    // Should nothing arrive, the result is Timeout, which no test here expects, so a stuck
    // transfer fails the comparison as well.
    Result fetch(const HttpRequest& request, const HttpLimits& limits = {}) {
        std::optional<Result> result;
        std::unique_ptr<HttpTransfer> transfer;
        const auto end = [&](Result outcome) {
            transfer.reset();
            result = outcome;
        };
        transfer =
            http.fetch(request, limits, end, [&](const HttpFault& fault) { end(fault.kind); });
        EXPECT_TRUE(pumpUntil([&] { return result.has_value(); }));
        return result.value_or(Kind::Timeout);
    }

    // The order of these members counts: the client belongs to the platform above it, and the
    // scripted server needs its listener first and is destroyed before it.
    SystemPlatform system;
    HttpClient& http = system.platform().http;
    QTcpServer listener;
    ScriptedServer server{listener};
};

TEST_F(NetworkTransportTest, OnlyAWholeSuccessfulWebReplyIsABody) {
    server.script["/moved"] = server.reply("302 Found\r\nLocation: /ok", "see there");
    server.script["/missing"] = server.reply("404 Not Found", "no such file");
    // The header promises 10 bytes and 6 arrive.
    server.script["/cut"] = server.reply("200 OK", "0123456789").chopped(4);
    server.script["/local"] = server.reply("302 Found\r\nLocation: file:///etc/passwd");
    const std::pair<const char*, Result> cases[] = {{"/ok", "hello"},
                                                    {"/moved", "hello"},
                                                    {"/missing", Kind::Status},
                                                    {"/cut", Kind::Transport},
                                                    {"/local", Kind::Transport}};
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(fetch({server.url("http", path)}), expected) << path;

    EXPECT_EQ(fetch({server.url("http", "/ok")}, {.maxBytes = 4}), Result(Kind::TooLarge));
    // Taken before closing, since a server that no longer listens has no port to report.
    const QString url = server.url("http", "/ok");
    listener.close();
    EXPECT_EQ(fetch({url}), Result(Kind::Transport));
}

TEST_F(NetworkTransportTest, ALargeReplyArrivesHoweverWellItCompresses) {
    // The text is 35 bytes long, so this makes 14,000,000 bytes that shrink to very little. Qt's
    // own guard against such ratios starts at 10 MiB by default and would otherwise stop the
    // reply.
    const QByteArray content = QByteArray("<media><mediaID>1</mediaID></media>").repeated(400'000);
    // Without the length that Qt puts in front, this is a plain zlib stream.
    server.script["/packed"] =
        server.reply("200 OK\r\nContent-Encoding: deflate", qCompress(content).mid(4));
    EXPECT_TRUE(fetch({server.url("http", "/packed")}) == Result(content));
}

TEST_F(NetworkTransportTest, AStreamTellsStatusAndLengthBeforeItsPieces) {
    const QByteArray content(5'000'000, 'x');
    // For a stream, an error status is a response like any other: 503 is reported and the body
    // still follows.
    server.script["/big"] = server.reply("503 Busy", content);
    QByteArray body;
    std::pair<int, std::optional<std::int64_t>> response;
    bool finished = false;
    const auto transfer =
        http.stream({server.url("http", "/big"), {}, {{"Accept-Encoding", "identity"}}},
                    {.onResponse =
                         [&](int status, auto length) {
                             response = {status, length};
                             EXPECT_TRUE(body.isEmpty());
                         },
                     .onData = [&](const QByteArray& bytes) { body += bytes; },
                     .onFinished = [&] { finished = true; }});
    ASSERT_TRUE(pumpUntil([&] { return finished; }));
    EXPECT_EQ(response.first, 503);
    EXPECT_EQ(response.second, content.size());
    // Compared as a plain truth value, so that a failure does not print five million characters.
    EXPECT_TRUE(body == content);
    EXPECT_TRUE(server.received.toLower().contains("accept-encoding: identity"));
}

TEST_F(NetworkTransportTest, ACertificateMustBeTrustedAndARedirectCannotDropToHttp) {
    const TempFolder folder;
    QProcess openssl;
    openssl.startCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=test -addext "
                         "subjectAltName=IP:127.0.0.1 -keyout - -out " +
                         folder.path("cert.pem"));
    // Making the key takes an unpredictable time, hence no limit. The key comes through standard
    // output and the certificate through the file.
    ASSERT_TRUE(openssl.waitForFinished(-1));
    const QSslCertificate certificate = QSslCertificate::fromPath(folder.path("cert.pem")).value(0);
    QSslConfiguration identity;
    identity.setLocalCertificate(certificate);
    identity.setPrivateKey(QSslKey(openssl.readAllStandardOutput(), QSsl::Rsa));
    // The server asks its clients for no certificate.
    identity.setPeerVerifyMode(QSslSocket::VerifyNone);
    QSslServer secureListener;
    secureListener.setSslConfiguration(identity);
    ScriptedServer secure(secureListener);
    secure.script["/down"] =
        secure.reply("302 Found\r\nLocation: " + server.url("http", "/ok").toUtf8());

    EXPECT_EQ(fetch({secure.url("https", "/ok"), "key=secret"}), Result(Kind::Security));
    // The form must not leave before the certificate is accepted, so nothing at all may have
    // reached the server.
    EXPECT_EQ(secure.received, "");

    // The default configuration holds for the whole process, so the refusal has to be checked
    // before this.
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    trusting.addCaCertificate(certificate);
    QSslConfiguration::setDefaultConfiguration(trusting);
    // Another port gives a fresh connection, which takes up the new trust.
    secureListener.close();
    secureListener.listen(QHostAddress::LocalHost);
    EXPECT_EQ(fetch({secure.url("https", "/ok")}), Result("hello"));
    EXPECT_EQ(fetch({secure.url("https", "/down")}), Result(Kind::Security));
    // The redirect points at a path that would answer "hello"; an empty record proves that the
    // plain server was not even asked.
    EXPECT_EQ(server.received, "");
}

} // namespace
} // namespace signage
