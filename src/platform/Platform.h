#pragma once

#include "platform/Clock.h"
#include "platform/Diagnostics.h"

namespace signage {

class HttpClient;
class Random;

class Process {
public:
    virtual ~Process() = default;

    /// Ends the process at once, running no destructor. The simulated process returns from this
    /// call, so a caller does nothing more in its turn.
    virtual void exit(int status) = 0;
};

/// Everything that reaches outside the process or varies between runs, other than files.
struct Platform {
    Clock& clock;
    Random& random;
    Process& process;
    HttpClient& http;
    Diagnostics& diagnostics;
};

} // namespace signage
