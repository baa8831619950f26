#pragma once

#include <QProcess>

namespace signage {

/// A process that does not outlive its owner, even one that crashes. It leads a process group of
/// its own.
class ChildProcess : public QProcess {
public:
    ChildProcess();
    ~ChildProcess() override { end(); }

    /// Raises `std::runtime_error` when the program cannot be started.
    void launch(const QString& program, const QStringList& arguments);

    /// Kills it, as a power cut would, and waits until it is gone.
    void end();

    bool running();
};

} // namespace signage
