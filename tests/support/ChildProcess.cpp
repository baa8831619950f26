#include "support/ChildProcess.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace signage {

ChildProcess::ChildProcess() {
    setChildProcessModifier([] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // A group of its own, so that what it and its children use can be told from its owner's.
        setpgid(0, 0);
    });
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
