/*
 * Talks to the player from the thread whose event loop the player runs on, so sending ends by
 * giving that loop some turns. Messages go out as they are, while replies come behind a two-byte
 * length.
 */
#include "support/SocketClient.h"

#include "support/EventLoop.h"

#include <QCoreApplication>
#include <QtEndian>

namespace signage {

namespace {

// Loopback delivers at once: one turn accepts a connection, and the next reads from it.
void letThePlayerRead() {
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

SocketClient::SocketClient(quint16 port, const QHostAddress& from) {
    socket.bind(from);
    socket.connectToHost(QHostAddress::LocalHost, port);
    socket.waitForConnected();
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    letThePlayerRead();
}

void SocketClient::say(const QByteArray& message) {
    socket.write(message);
    socket.flush();
    letThePlayerRead();
}

QString SocketClient::hear() {
    // The length leaves out its own two bytes: 00 05 stands for a frame of 7.
    const auto frameSize = [this] { return 2 + qFromBigEndian<quint16>(socket.peek(2).data()); };
    const auto complete = [&] {
        return socket.bytesAvailable() >= 2 && socket.bytesAvailable() >= frameSize();
    };
    pumpUntil([&] { return complete() || socket.state() == QAbstractSocket::UnconnectedState; });
    // A reply that arrived whole before the connection closed is still returned.
    return complete() ? QString::fromUtf8(socket.read(frameSize()).mid(2)) : "(closed)";
}

} // namespace signage
