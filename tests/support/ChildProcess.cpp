#include "support/ChildProcess.h"

#include <sys/prctl.h>

#include <csignal>

namespace signage {

ChildProcess::ChildProcess() {
    setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void ChildProcess::launch(const QString& program, const QStringList& arguments) {
    start(program, arguments);
    if (!waitForStarted())
        throw std::runtime_error((program + ": " + errorString()).toStdString());
}

void ChildProcess::end() {
    kill();
    waitForFinished();
}

bool ChildProcess::running() {
    waitForFinished(0);
    return state() == Running;
}

} // namespace signage
