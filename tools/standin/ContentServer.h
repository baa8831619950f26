#pragma once

#include "standin/Content.h"
#include "standin/Ledger.h"

#include <chrono>
#include <functional>
#include <optional>

namespace signage::standin {

using Form = QMap<QString, QString>;

/// Reads a body of type application/x-www-form-urlencoded.
Form decodeForm(QByteArray body);

struct Request {
    QString scheme;
    /// With its port.
    QString host;
    QString path;
    /// None for a GET.
    std::optional<Form> form;

    QString field(const QString& name) const { return form ? form->value(name) : QString(); }
};

struct Command {
    QString category;
    QString request;
    QString referenceID = "0";
};

/// A way to misbehave. Only with `Late`, `CutOff` and `Stall` does the request take effect.
struct Fault {
    enum Kind {
        Late,        ///< The proper reply, after `delay`.
        CutOff,      ///< Half the body, then the connection breaks.
        Stall,       ///< Half the body, then nothing.
        Status,      ///< An error page under `status`.
        Nonsense,    ///< Status 200 with a body that is no XML.
        Silence,     ///< Nothing at all.
        Unreachable, ///< No connection.
    };

    Kind kind = Status;
    int status = 500;
    std::chrono::milliseconds delay{0};
    /// How many requests it strikes before it is over; none for all of them.
    std::optional<int> times;
};

/// What the carrier is to send, and how badly.
struct Reply {
    int status = 200;
    File body;
    std::optional<Fault> fault;
};

/// Answers every operation of the real server from its `content`. It carries no bytes itself (see
/// `LoopbackServer`, and `serveInMemory` of the test support) and takes no locks.
class ContentServer {
public:
    Reply answer(const Request& request);

    /// What came in for paths that end in `pathEnd`, oldest first.
    std::vector<Request> received(const QString& pathEnd = {}) const;
    void forgetReceived() { log.clear(); }

    /// Queues the command that makes a player fetch the content.
    void announceContent() { commands.push_back({"BASICSCHEDULE", "NEW"}); }

    Content content;
    Ledger ledger;

    /// The next poll takes them all.
    std::vector<Command> commands;

    /// By the end of the path they strike, so "" strikes everything. The longest match holds.
    QMap<QString, Fault> faults;
    /// "http", "https" or both.
    QStringList unreachableSchemes;

    /// Long runs switch this off; `onRequest` sees every request regardless.
    bool recording = true;
    std::function<void(const Request&)> onRequest;

private:
    std::optional<Fault> takeFault(const Request& request);
    Reply download(const QString& path) const;
    Reply operate(const Request& request);

    std::vector<Request> log;
};

} // namespace signage::standin
