#include "commands/ClientConnection.h"

#include "platform/Diagnostics.h"

#include <QTcpSocket>

namespace signage {

namespace {

constexpr qint64 longestMessage = 64 * 1024;
constexpr qint64 mostUnsentBytes = 256 * 1024;

} // namespace

ClientConnection::ClientConnection(QTcpSocket& socket, Diagnostics& diagnostics,
                                   std::function<void(const QString&)> onData)
    : socket(socket) {
    socket.setReadBufferSize(longestMessage);
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket,
                     [&socket, &diagnostics, onData = std::move(onData)] {
                         diagnostics.attempt("A socket message failed", [&] {
                             const QString message = QString::fromUtf8(socket.readAll());
                             if (!message.isEmpty())
                                 onData(message);
                         });
                     });
}

ClientConnection::~ClientConnection() {
    // This may be running inside one of the socket's own signals.
    QObject::disconnect(&socket, &QTcpSocket::readyRead, nullptr, nullptr);
    socket.abort();
    socket.deleteLater();
}

bool ClientConnection::connected() const {
    return socket.state() == QAbstractSocket::ConnectedState;
}

void ClientConnection::send(const QString& text) {
    if (socket.bytesToWrite() > mostUnsentBytes) {
        socket.abort();
        return;
    }
    QByteArray frame = text.toUtf8().left(longestReply);
    const char count[] = {static_cast<char>(frame.size() >> 8), static_cast<char>(frame.size())};
    socket.write(frame.prepend(count, sizeof count));
    socket.flush();
}

} // namespace signage
