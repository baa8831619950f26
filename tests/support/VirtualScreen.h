#pragma once

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <QFile>
#include <QImage>

namespace signage {

/// A bare X server on a free display number, whose pixels can be read at any moment.
class VirtualScreen {
public:
    explicit VirtualScreen(QSize size);
    ~VirtualScreen();

    /// The value for DISPLAY.
    QString display() const { return name; }

    QRgb pixel(QPoint point) const { return frame.pixel(point); }
    QImage grab() const { return frame.copy(); }
    /// The server's pixels as they are, changing while the server draws.
    const QImage& live() const { return frame; }

    /// Presses keys by their X names, such as "Return", and returns when all have been sent.
    void press(const QStringList& keys) const;

private:
    TempFolder folder;
    ChildProcess server;
    QString name;
    QFile frameFile{folder.path("Xvfb_screen0")};
    /// Looks straight into the server's frame buffer.
    QImage frame;
};

} // namespace signage
