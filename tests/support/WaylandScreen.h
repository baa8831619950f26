#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/TestScreen.h"

namespace signage {

/// A Wayland compositor with no real output: weston's headless back end, composing on the CPU as a
/// machine without a GPU would, on a socket of its own.
class WaylandScreen : public TestScreen {
public:
    explicit WaylandScreen(QSize size);
    ~WaylandScreen() override;

    /// The socket's name within `runtimeFolder`, the value for WAYLAND_DISPLAY.
    QString display() const override { return socketName; }
    QString runtimeFolder() const { return folder.path(); }
    void direct(QProcessEnvironment& environment) const override;

    /// What the compositor has composed, as a client's screenshot.
    QImage grab() const override;

    qint64 serverProcess() const override { return server.processId(); }

    /// Raises `std::logic_error`: the compositor takes no made-up keys.
    void press(const QStringList& keys) const override;

    void removeFiles() override { folder.remove(); }

private:
    TempFolder folder;
    QString socketName = "wayland-test";
    ChildProcess server;
};

} // namespace signage
