#pragma once

#include "platform/Time.h"

#include <optional>

namespace signage {

class Properties;

/// Moves `availableConnection` by the outcome of each check-in: faults in quick succession
/// alternate between https and http until one answers, and a player left on http keeps trying to
/// get back.
class ConnectionState {
public:
    explicit ConnectionState(Properties& properties) : properties(properties) {}

    void answered(Instant now);
    void failed(Instant now);

    /// The next check-in goes over https whatever the state.
    bool tryingSecure() const { return tmpTrySecure; }

private:
    Properties& properties;
    /// The first answer of the run; later ones do not move it.
    std::optional<Instant> lastSuccessfulConnection;
    std::optional<Instant> lastFailedConnection;
    bool tmpTrySecure = false;
};

} // namespace signage
