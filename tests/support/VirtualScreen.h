#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"
#include "support/TestScreen.h"

#include <QFile>

namespace signage {

/// A bare X server on a free display number.
class VirtualScreen : public TestScreen {
public:
    explicit VirtualScreen(QSize size);
    ~VirtualScreen() override;

    /// The value for DISPLAY.
    QString display() const override { return name; }
    void direct(QProcessEnvironment& environment) const override;

    QImage grab() const override { return frame.copy(); }
    QRgb pixel(QPoint point) const override { return frame.pixel(point); }
    /// The server's pixels as they are, changing while the server draws.
    const QImage& live() const { return frame; }

    qint64 serverProcess() const override { return server.processId(); }

    void press(const QStringList& keys) const override;

    void removeFiles() override { folder.remove(); }

private:
    TempFolder folder;
    ChildProcess server;
    QString name;
    QFile frameFile{folder.path("Xvfb_screen0")};
    /// Looks straight into the server's frame buffer.
    QImage frame;
};

} // namespace signage
