/*
 * Prepares a folder with settings for the real player program and runs it there as a child
 * process. The constructors fix the settings and the environment, which take effect when `start`
 * launches the program. What it prints goes to a log file in the same folder, from which `output`
 * reads.
 */
#include "support/RealPlayer.h"

#include "platform/Files.h"

#include <QDateTime>
#include <QDir>
#include <QTcpServer>

namespace signage {

namespace {

// The system picks the port, and the probe gives it up on return so that the player can listen
// there.
quint16 freePort() {
    QTcpServer probe;
    probe.listen();
    return probe.serverPort();
}

// The program ends itself once a night, so a test run at that hour would fail now and then.
QString zoneWhereItIsNoon() {
    // POSIX counts zone offsets westwards: at 15 h UTC this gives NOON+3, which is 12 h local
    // time, and at 0 h it gives NOON-12.
    return QString::asprintf("NOON%+d", QDateTime::currentDateTimeUtc().time().hour() - 12);
}

} // namespace

RealPlayer::RealPlayer(const QString& serverHost, const QString& display)
    : commandPort(freePort()) {
    folder.write("player.ini", QString("serverHost=%1\n"
                                       "commandPort=%2\n"
                                       "storageFolder=storage\n"
                                       "documentsFolder=documents\n"
                                       "externalStorageFolder=external\n")
                                   .arg(serverHost)
                                   .arg(commandPort)
                                   .toUtf8());
    for (const char* name : {"documents", "external"})
        QDir().mkdir(folder.path(name));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", display.isEmpty() ? "offscreen" : "xcb");
    environment.insert("DISPLAY", display);
    environment.insert("TZ", zoneWhereItIsNoon());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Appending keeps the output of earlier starts when the player is started again.
    process.setStandardOutputFile(folder.path("output.log"), QIODevice::Append);
}

// The other constructor sets up an offscreen platform first; the screen then adjusts that
// environment to lead the player to itself.
RealPlayer::RealPlayer(const QString& serverHost, const TestScreen& screen)
    : RealPlayer(serverHost) {
    QProcessEnvironment environment = process.processEnvironment();
    screen.direct(environment);
    process.setProcessEnvironment(environment);
}

void RealPlayer::enrol(const QString& serialID) const {
    folder.write("external/display_details.txt", "0," + serialID.toUtf8());
}

void RealPlayer::start(const QStringList& moreArguments) {
    process.launch(SIGNAGE_PLAYER_PROGRAM,
                   QStringList{"--config", folder.path("player.ini")} + moreArguments);
}

// Reads the whole file anew at each call; without a file the result is empty.
QString RealPlayer::output() const {
    return QString::fromUtf8(readFile(folder.path("output.log")).value_or(QByteArray()));
}

} // namespace signage
