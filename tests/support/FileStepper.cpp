/*
 * Has the kernel send SIGSTOP to the watched process for each inotify notice, then waits for that
 * stop and reads which file caused it. `waitid` requires the process to be a child of this one.
 */
#include "support/FileStepper.h"

#include "support/EventLoop.h"

#include <QDir>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace signage {

FileStepper::FileStepper(pid_t process, const QString& folder)
    : process(process), notices(inotify_init1(IN_CLOEXEC)) {
    // Each notice is to be announced by a signal: not to us but to the process, and one that stops
    // it.
    bool ready = fcntl(notices, F_SETFL, O_ASYNC | O_NONBLOCK) == 0 &&
                 fcntl(notices, F_SETOWN, process) == 0 && fcntl(notices, F_SETSIG, SIGSTOP) == 0;
    // The entry "." is not filtered out, so the folder itself is watched too.
    for (const QFileInfo& watched : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotDot)) {
        ready = ready && inotify_add_watch(notices, qPrintable(watched.filePath()),
                                           IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_DELETE) >= 0;
    }
    if (!ready) {
        // Taken before `close`, which may change `errno`.
        const QString reason = qt_error_string();
        close(notices);
        throw std::runtime_error("Files cannot be watched: " + reason.toStdString());
    }
}

FileStepper::~FileStepper() {
    close(notices);
}

QString FileStepper::step() {
    // At the first step the process is still running and needs no SIGCONT.
    if (std::exchange(stopped, true))
        kill(process, SIGCONT);
    awaitStop();
    return takeChangedName();
}

void FileStepper::awaitStop() const {
    const auto hasStopped = [this] {
        siginfo_t state{};
        // With WNOHANG the call also succeeds when nothing has stopped, and then leaves `si_pid`
        // at 0.
        if (waitid(P_PID, process, &state, WSTOPPED | WNOHANG) != 0)
            throw std::runtime_error("The process has ended");
        return state.si_pid == process;
    };
    if (!pumpUntil(hasStopped, std::chrono::minutes(2)))
        throw std::runtime_error("The process writes nothing");
}

QString FileStepper::takeChangedName() const {
    alignas(inotify_event) char buffer[4096];
    // One read may take several notices that have queued up; the name is that of the first.
    if (read(notices, buffer, sizeof buffer) <= 0)
        return {};
    return QFile::decodeName(buffer + offsetof(inotify_event, name));
}

} // namespace signage
