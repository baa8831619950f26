/*
 * Starts an Xvfb server and maps the frame buffer file that it keeps in a temporary folder, so
 * that pixels are read from memory without asking the server. The constructor waits for the
 * display number first, since direct() and press() hand it on to other programs.
 */
#include "support/VirtualScreen.h"

#include <QtEndian>

namespace signage {

VirtualScreen::VirtualScreen(QSize size) {
    const QString geometry = QString("%1x%2x24").arg(size.width()).arg(size.height());
    server.launch("Xvfb", {"-displayfd", "1", "-screen", "0", geometry, "-fbdir", folder.path(),
                           "-nocursor", "-noreset", "-nolisten", "tcp"});
    while (!server.canReadLine()) {
        // The wait also ends early, and so throws, when the server exits before it has written its
        // display number.
        if (!server.waitForReadyRead(60'000))
            throw std::runtime_error("Xvfb: " + server.readAllStandardError().toStdString());
    }
    name = ':' + QString::fromLatin1(server.readLine().trimmed());

    const uchar* file =
        frameFile.open(QFile::ReadOnly) ? frameFile.map(0, frameFile.size()) : nullptr;
    if (!file)
        throw std::runtime_error("Xvfb's frame buffer cannot be read");

    // The file is a window dump: a header of big-endian words, a colour table, then the pixels.
    enum Word { HeaderSize = 0, BytesPerLine = 12, ColourCount = 19 };
    constexpr int colourSize = 12;
    const auto word = [&](Word index) { return qFromBigEndian<quint32>(file + 4 * index); };
    // The QImage copies nothing, so the mapping must outlive it. With a 160-byte header and 256
    // colours, the pixels would start at 160 + 12 * 256 = byte 3232.
    frame = QImage(file + word(HeaderSize) + colourSize * word(ColourCount), size.width(),
                   size.height(), word(BytesPerLine), QImage::Format_RGB32);
}

VirtualScreen::~VirtualScreen() {
    // Killed outright, it would leave its socket behind.
    server.terminate();
    // The members are destroyed after this, the folder last, so the server should be gone before
    // its files are.
    server.waitForFinished();
}

void VirtualScreen::direct(QProcessEnvironment& environment) const {
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("DISPLAY", name);
    environment.remove("WAYLAND_DISPLAY");
}

void VirtualScreen::press(const QStringList& keys) const {
    ChildProcess keyboard;
    keyboard.launch("env", QStringList{"DISPLAY=" + name, "xdotool", "key"} + keys);
    if (!keyboard.waitForFinished(60'000) || keyboard.exitCode() != 0)
        throw std::runtime_error("xdotool: " + keyboard.readAllStandardError().toStdString());
}

} // namespace signage
