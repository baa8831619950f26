#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace signage {

/// Work ordered by the server, by a client of the local socket or by the player itself.
struct Command {
    QString category;
    QString request;
    /// Only a polled command can lack it.
    std::optional<double> referenceID = 0;

    bool operator==(const Command&) const = default;
};

using CommandHandler = std::function<void(const Command&)>;

} // namespace signage
