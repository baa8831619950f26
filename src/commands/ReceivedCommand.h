#pragma once

#include <QStringList>

namespace signage {

/// One command from the local socket.
struct ReceivedCommand {
    /// The command completes when work with this tag is announced.
    int commandID = -1;
    QString category = "none";
    QString request = "none";
    int referenceID = -1;

    /// Never fails: a missing text stays "none", and a number that is missing or malformed is 0.
    static ReceivedCommand ParseCommandFromServer(const QStringList& fields);

    /// What the clients hear when the command has completed. It always fits in one reply.
    QString completionNotice() const;
};

} // namespace signage
