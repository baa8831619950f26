#include "commands/Server.h"

#include "core/Properties.h"

#include <QNetworkProxy>
#include <QTcpServer>
#include <QTcpSocket>

namespace signage {

namespace {

bool isPermitted(const QHostAddress& peer, const QStringList& permittedPeers) {
    // A socket that listens on both protocols reports an IPv4 peer in IPv6 form.
    bool hasIPv4Form = false;
    const QHostAddress asIPv4(peer.toIPv4Address(&hasIPv4Form));
    const QHostAddress asIPv6(peer.toIPv6Address());
    return std::ranges::any_of(permittedPeers, [&](const QString& entry) {
        const auto subnet = QHostAddress::parseSubnet(entry);
        return asIPv6.isInSubnet(subnet) || (hasIPv4Form && asIPv4.isInSubnet(subnet));
    });
}

} // namespace

Server::Server(const Platform& platform, const Properties& properties)
    : diagnostics(platform.diagnostics), playerProperties(properties),
      serverSocket(std::make_unique<QTcpServer>()),
      processTimeoutTimer(
          platform.clock, 60s, [this] { startNextCommand(); }, Timer::Mode::Once),
      serverCheckTimer(platform.clock, 60s, [this] { createServer(); }) {
    serverSocket->setProxy(QNetworkProxy::NoProxy);
    QObject::connect(serverSocket.get(), &QTcpServer::newConnection, [this] {
        diagnostics.attempt("A connection cannot be accepted", [this] { acceptConnections(); });
    });
    createServer();
}

Server::~Server() = default;

void Server::initialize(CommandHandler commandQueue) {
    addCommand = std::move(commandQueue);
    serverCheckTimer.start();
}

quint16 Server::port() const {
    return serverSocket->serverPort();
}

void Server::createServer() {
    // Qt stops accepting after an error, such as a shortage of descriptors, but goes on listening.
    if (serverSocket->isListening())
        serverSocket->resumeAccepting();
    else if (!serverSocket->listen(QHostAddress::Any, playerProperties.settings.commandPort))
        diagnostics.report("The command port cannot be opened: " + serverSocket->errorString());
}

void Server::acceptConnections() {
    forgetClosedConnections();
    while (QTcpSocket* socket = serverSocket->nextPendingConnection()) {
        if (clientConnections.size() < mostClients &&
            isPermitted(socket->peerAddress(), playerProperties.settings.permittedPeers)) {
            clientConnections.emplace_back(*socket, diagnostics,
                                           [this](const QString& message) { onData(message); });
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
}

void Server::forgetClosedConnections() {
    clientConnections.remove_if([](const ClientConnection& client) { return !client.connected(); });
}

void Server::sendData(const QString& text) {
    forgetClosedConnections();
    for (ClientConnection& client : clientConnections)
        client.send(text);
}

void Server::onData(const QString& message) {
    const QStringList fields = message.split(',');
    const QString kind = fields.value(1);
    if (kind == "DATA")
        return;
    if (kind == "PING") {
        sendData("PONG");
    } else if (kind == "WATCHDOG") {
        sendData("0,HEALTH_REPORT,SYSTEM_GOOD,0");
    } else if (!addCommand) {
        sendData("Failed To Parse Command, No Command Service Running");
    } else if (pendingCommands.size() >= mostPendingCommands) {
        diagnostics.report("A socket command was dropped: too many are waiting");
    } else {
        pendingCommands.push_back(ReceivedCommand::ParseCommandFromServer(fields));
        if (!commandBeingProcessed)
            startNextCommand();
    }
}

void Server::notifyCommandProcessingComplete(CommandTags tag) {
    if (!commandBeingProcessed || commandBeingProcessed->commandID != static_cast<int>(tag))
        return;
    sendData(commandBeingProcessed->completionNotice());
    if (playerProperties.flagRestartOnUpdate)
        sendData("3,RESTART");
    startNextCommand();
}

void Server::startNextCommand() {
    processTimeoutTimer.stop();
    commandBeingProcessed.reset();
    if (pendingCommands.empty())
        return;
    const ReceivedCommand& next = commandBeingProcessed.emplace(std::move(pendingCommands.front()));
    pendingCommands.pop_front();
    processTimeoutTimer.start();
    addCommand({next.category, next.request, next.referenceID});
}

} // namespace signage
