#pragma once

#include "commands/ClientConnection.h"
#include "commands/Command.h"
#include "commands/ReceivedCommand.h"
#include "core/CommandTags.h"
#include "platform/Platform.h"

#include <deque>
#include <list>

class QTcpServer;

namespace signage {

class Properties;

/// The local command port, on which a supervisor probes the player and gives it commands. Those go
/// to the command queue one at a time, each after the one before has completed or timed out.
class Server {
public:
    /// Further clients are turned away, and further commands dropped.
    static constexpr std::size_t mostClients = 64;
    static constexpr std::size_t mostPendingCommands = 100;

    /// Listens at once. Until `initialize`, probes are answered and commands refused.
    Server(const Platform& platform, const Properties& properties);
    ~Server();

    /// Connects the command queue, and from now on listens again each minute if it has to.
    void initialize(CommandHandler addCommand);

    /// Completes the command in process if its identifier is the tag.
    void notifyCommandProcessingComplete(CommandTags tag);

    /// Sends one reply to every connected client.
    void sendData(const QString& text);

    /// 0 while it is not listening.
    quint16 port() const;

private:
    void createServer();
    void acceptConnections();
    void forgetClosedConnections();
    void onData(const QString& message);
    void startNextCommand();

    Diagnostics& diagnostics;
    const Properties& playerProperties;
    std::unique_ptr<QTcpServer> serverSocket;
    std::list<ClientConnection> clientConnections;
    CommandHandler addCommand;
    std::optional<ReceivedCommand> commandBeingProcessed;
    std::deque<ReceivedCommand> pendingCommands;
    Timer processTimeoutTimer;
    Timer serverCheckTimer;
};

} // namespace signage
