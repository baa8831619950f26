#include "services/ConnectionState.h"

#include "core/Properties.h"

namespace signage {

using enum SecureStatus;

void ConnectionState::answered(Instant now) {
    auto& state = properties.availableConnection;
    if (!lastSuccessfulConnection)
        lastSuccessfulConnection = now;

    if (properties.forceUnsecureConnection) {
        state = UNSECURE;
        tmpTrySecure = false;
    } else if (state == UNKNOWN || tmpTrySecure) {
        state = SECURE;
        tmpTrySecure = false;
    } else if (state == UNSECURE && now - *lastSuccessfulConnection > 30min) {
        tmpTrySecure = true;
    }
}

void ConnectionState::failed(Instant now) {
    auto& state = properties.availableConnection;
    const std::optional<Instant> previous = std::exchange(lastFailedConnection, now);
    tmpTrySecure = false;
    if (properties.forceUnsecureConnection)
        return;

    if (previous && now - *previous > 5min)
        state = UNKNOWN;
    else if (previous && state == SECURE && !properties.forceSecureConnection)
        state = UNSECURE;
    else
        state = SECURE;
}

} // namespace signage
