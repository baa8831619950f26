#include "support/WaylandScreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>

#include <stdexcept>
#include <thread>

namespace signage {

using namespace std::chrono_literals;

WaylandScreen::WaylandScreen(QSize size) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", folder.path());
    server.setProcessEnvironment(environment);
    server.setProcessChannelMode(QProcess::MergedChannels);
    server.setStandardOutputFile(folder.path("weston.log"));
    // Without the pixman renderer the headless back end composes nothing at all. The debug
    // protocol is what lets a client take a screenshot. Weston 10's kiosk shell shows nothing of a
    // Qt window, so this is the desktop shell, on black and with no panel, as on a screen that
    // shows nothing but the player.
    folder.write("weston.ini", "[shell]\npanel-position=none\nbackground-color=0xff000000\n");
    server.launch("weston", {"--backend=headless-backend.so", "--use-pixman",
                             QString("--width=%1").arg(size.width()),
                             QString("--height=%1").arg(size.height()), "--socket=" + socketName,
                             "--shell=desktop-shell.so", "--config=" + folder.path("weston.ini"),
                             "--idle-time=0", "--debug"});
    const QDeadlineTimer patience(60s);
    // The socket's file appears a moment before it is listened on, and a client that came in
    // between would be refused.
    const auto listening = [&] {
        QLocalSocket probe;
        probe.connectToServer(folder.path(socketName));
        return probe.waitForConnected(1000);
    };
    while (!listening()) {
        if (!server.running() || patience.hasExpired()) {
            QFile log(folder.path("weston.log"));
            log.open(QFile::ReadOnly);
            throw std::runtime_error("weston: " + log.readAll().toStdString());
        }
        std::this_thread::sleep_for(1ms);
    }
}

WaylandScreen::~WaylandScreen() {
    // Killed outright, it would leave its socket and lock file behind.
    server.terminate();
    server.waitForFinished();
}

void WaylandScreen::direct(QProcessEnvironment& environment) const {
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("XDG_RUNTIME_DIR", folder.path());
    environment.insert("WAYLAND_DISPLAY", socketName);
    environment.remove("DISPLAY");
}

QImage WaylandScreen::grab() const {
    // The screenshooter names its file by the second, so each shot has an empty folder of its own.
    const TempFolder shots;
    ChildProcess shooter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    direct(environment);
    environment.insert("XDG_PICTURES_DIR", shots.path());
    shooter.setProcessEnvironment(environment);
    shooter.setWorkingDirectory(shots.path());
    shooter.launch("weston-screenshooter", {});
    if (!shooter.waitForFinished(60'000) || shooter.exitCode() != 0)
        throw std::runtime_error("weston-screenshooter: " +
                                 shooter.readAllStandardError().toStdString());
    const QStringList files = QDir(shots.path()).entryList({"*.png"}, QDir::Files);
    const QImage shot = files.isEmpty() ? QImage() : QImage(shots.path(files.front()));
    if (shot.isNull())
        throw std::runtime_error("weston-screenshooter left no picture");
    return shot.convertToFormat(QImage::Format_RGB32);
}

void WaylandScreen::press(const QStringList&) const {
    throw std::logic_error("Keys cannot be pressed on a Wayland screen");
}

} // namespace signage
