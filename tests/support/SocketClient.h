#pragma once

#include <QHostAddress>
#include <QTcpSocket>

namespace signage {

/// A supervisor's end of the local command socket. It waits by running the event loop.
class SocketClient {
public:
    /// Connects over loopback, from the address given.
    explicit SocketClient(quint16 port, const QHostAddress& from = QHostAddress::LocalHost);

    /// Sends one message and lets the player read it, so that the next does not merge with it.
    void say(const QByteArray& message);

    /// The next reply, or "(closed)" when the connection ends first.
    QString hear();

    QTcpSocket socket;
};

} // namespace signage
