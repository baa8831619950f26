// Messages on the local command port, separated by zero bytes.

#include "commands/Server.h"
#include "fuzz/support/Fuzz.h"
#include "support/SocketClient.h"
#include "support/StoreFixture.h"

namespace signage {

namespace {

constexpr int mostMessages = 8;

struct CommandPort : SimulatedPlatform {
    CommandPort() {
        server.initialize([](const Command&) {});
    }

    const TempFolder folder;
    Properties properties{testSettings(folder), clock, random};
    Server server{platform, properties};
    SocketClient client{server.port()};
};

} // namespace

void fuzzOne(const QByteArray& input) {
    // A connection for each input would use up the machine's ports.
    static CommandPort port;

    for (const QByteArray& message : input.split('\0').mid(0, mostMessages))
        port.client.say(message);
    // Each command either completes or times out, which leaves the server as it began.
    for (int command = 0; command < mostMessages; ++command) {
        port.server.notifyCommandProcessingComplete(CommandTags::BASICSCHEDULE_SYNC);
        port.server.notifyCommandProcessingComplete(CommandTags::DISPLAY_UPDATEINFO);
        port.clock.advance(60s);
    }

    port.server.sendData("END");
    for (QString reply; reply != "END"; reply = port.client.hear())
        require(reply != "(closed)", "every reply is one whole frame");
    requireNoEscapedException(port.stderrLines);
}

QByteArrayList seeds() {
    const QByteArrayList messages{"1,BASICSCHEDULE,SYNC,0", "0,PING", "3,DISPLAY,UPDATEINFO,0",
                                  "0,WATCHDOG,,",           "0,DATA", "2,BRIGHTNESS,SETTO,40"};
    return QByteArrayList(messages) << messages.join('\0');
}

} // namespace signage
