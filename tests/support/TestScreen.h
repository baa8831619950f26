#pragma once

#include <QImage>
#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

namespace signage {

/// A screen of its own for a program under test, whose pixels can be read at any moment.
class TestScreen {
public:
    virtual ~TestScreen() = default;

    /// The name that a client connects to, such as an X display.
    virtual QString display() const = 0;

    /// Sends a child process, and no other screen it might find, to this one.
    virtual void direct(QProcessEnvironment& environment) const = 0;

    /// What the screen shows now, opaque.
    virtual QImage grab() const = 0;
    virtual QRgb pixel(QPoint point) const { return grab().pixel(point); }

    /// The display server's process, for a bench to measure or bind to cores.
    virtual qint64 serverProcess() const = 0;

    /// Presses keys by their X names, such as "Return", and returns when all have been sent.
    virtual void press(const QStringList& keys) const = 0;

    /// For a process that ends without running its destructors: removes the screen's files now.
    /// Its server ends with the process by itself.
    virtual void removeFiles() = 0;
};

/// The kind of screen that SIGNAGE_TEST_PLATFORM names: a weston for "wayland", otherwise a bare X
/// server.
std::unique_ptr<TestScreen> openTestScreen(QSize size);

} // namespace signage
