#include "commands/ReceivedCommand.h"

#include "commands/ClientConnection.h"
#include "platform/Numbers.h"

namespace signage {

ReceivedCommand ReceivedCommand::ParseCommandFromServer(const QStringList& fields) {
    return {toInt32(toNumber(fields.value(0))), fields.value(1), fields.value(2),
            toInt32(toNumber(fields.value(3)))};
}

QString ReceivedCommand::completionNotice() const {
    QString echo = QString::number(commandID) + ':' + category + ':' + request;
    const auto notice = [&] { return "0,COMMAND_COMPLETE," + echo + ",0"; };
    // A UTF-16 unit takes three bytes at most.
    if (notice().toUtf8().size() > ClientConnection::longestReply)
        echo.truncate(ClientConnection::longestReply / 4);
    return notice();
}

} // namespace signage
