#pragma once

#include "platform/HttpClient.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "support/Printers.h"
#include "support/SimulatedClock.h"
#include "support/SimulatedNetwork.h"

#include <QStringList>

namespace signage {

/// Notes the exit and halts the clock, so that nothing of the ended process runs on.
class SimulatedProcess final : public Process {
public:
    explicit SimulatedProcess(SimulatedClock& clock) : clock(clock) {}

    void exit(int status) override {
        exitStatus = status;
        clock.halted = true;
    }

    std::optional<int> exitStatus;

private:
    SimulatedClock& clock;
};

/// A whole platform under a test's control. Fixtures derive from it or hold it first.
struct SimulatedPlatform {
    /// Everything that would have gone to stderr.
    QStringList stderrLines;
    Diagnostics diagnostics{[this] { return clock.elapsed(); },
                            [this](const QString& line) { stderrLines.append(line); }};
    SimulatedClock clock{diagnostics};
    Random random{1};
    SimulatedProcess process{clock};
    SimulatedNetwork network{clock};
    HttpClient http{network, clock, diagnostics};
    Platform platform{clock, random, process, http, diagnostics};

    /// Forgets what belonged to the previous process. Destroy its components first.
    void startNewProcess() {
        process.exitStatus.reset();
        clock.halted = false;
        http.setDefaultIdleTimeout(HttpClient::initialIdleTimeout);
    }
};

} // namespace signage
