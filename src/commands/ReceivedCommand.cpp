#include "commands/ReceivedCommand.h"

#include "commands/ClientConnection.h"
#include "platform/Numbers.h"

namespace signage {

ReceivedCommand ReceivedCommand::ParseCommandFromServer(const QStringList& fields) {
    ReceivedCommand command;
    command.commandID = toInt32(toNumber(fields.value(0)));
    command.category = fields.value(1, command.category);
    command.request = fields.value(2, command.request);
    command.referenceID = toInt32(toNumber(fields.value(3)));
    return command;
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
