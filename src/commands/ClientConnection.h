#pragma once

#include <QString>

#include <functional>

class QTcpSocket;

namespace signage {

class Diagnostics;

/// One client of the local socket. What it can make the player hold in memory is bounded in both
/// directions.
class ClientConnection {
public:
    /// In bytes of UTF-8: the most that a reply's 16-bit count can announce.
    static constexpr qsizetype longestReply = 65'535;

    /// Takes charge of an accepted socket, whose parent must outlive this object. The protocol has
    /// no framing, so whatever arrives together is one message.
    ClientConnection(QTcpSocket& socket, Diagnostics& diagnostics,
                     std::function<void(const QString& message)> onData);
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;
    ~ClientConnection();

    bool connected() const;

    /// Sends the text behind its length, at once. A client that has stopped reading is cut off.
    void send(const QString& text);

private:
    QTcpSocket& socket;
};

} // namespace signage
