#pragma once

#include <chrono>
#include <functional>

namespace signage {

/// Runs Qt's real event loop, for sockets and decoders, until `done` holds. False when it still
/// does not after `patience`, which is only there to end a failing test.
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds patience = std::chrono::seconds(60));

} // namespace signage
