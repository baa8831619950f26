#pragma once

#include <QString>

#include <sys/types.h>

namespace signage {

/// Takes a child process through its writes one at a time. The kernel itself stops the process as
/// it returns from each call that changes a file, so a test can strike between two given writes
/// however slow the machine is. Failures raise `std::runtime_error`.
class FileStepper {
public:
    /// Watches the files of `folder` and of the folders that it holds now.
    FileStepper(pid_t process, const QString& folder);
    FileStepper(const FileStepper&) = delete;
    FileStepper& operator=(const FileStepper&) = delete;
    ~FileStepper();

    /// Lets the process run until it has created, written, renamed or deleted a file, and gives the
    /// file's name. The process then stands still until the next step, or until it is killed.
    QString step();

private:
    void awaitStop() const;
    QString takeChangedName() const;

    pid_t process;
    int notices;
    bool stopped = false;
};

} // namespace signage
