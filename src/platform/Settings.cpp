#include "platform/Settings.h"

#include "platform/Files.h"

#include <QDir>
#include <QHostAddress>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace signage {

namespace {

using Entries = QMap<QString, QString>;

// QSettings would split a key at its commas, drop its backslashes and hide a malformed line.
Entries parseIni(const QByteArray& content) {
    Entries entries;
    int lineNumber = 0;
    for (const QString& rawLine : QString::fromUtf8(content).split('\n')) {
        ++lineNumber;
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';') || line == "[General]")
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals < 1)
            throw SettingsError(QString("line %1 is not of the form key=value").arg(lineNumber));
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        entries.insert(line.left(equals).trimmed(), value);
    }
    return entries;
}

QString checkedHost(const QString& host) {
    if (host.isEmpty())
        throw SettingsError("serverHost is required");
    const QUrl url("http://" + host, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.port() == 0 ||
        host.contains(QRegularExpression("[/?#@]")))
        throw SettingsError("serverHost must be a host name or address, with or without :port");
    return host;
}

QStringList checkedPeers(const QString& list) {
    QStringList peers = list.split(QRegularExpression("[,\\s]+"), Qt::SkipEmptyParts);
    for (const QString& peer : peers) {
        // Qt would read a bare "10" as the whole network 10.0.0.0/8.
        const bool complete = peer.count('.') == 3 || peer.contains(':');
        if (!complete || QHostAddress::parseSubnet(peer).first.isNull())
            throw SettingsError("permittedPeers must be a list of IP addresses");
    }
    return peers;
}

std::uint16_t checkedPort(const QString& text) {
    const std::uint16_t port = text.toUShort();
    if (port == 0)
        throw SettingsError("commandPort must be a number from 1 to 65535");
    return port;
}

QString takeFolder(Entries& entries, const QString& key, const QString& fallback,
                   const QDir& base) {
    const QString folder = entries.contains(key) ? entries.take(key) : fallback;
    if (folder.isEmpty())
        throw SettingsError(key + " must name a folder");
    return QDir::cleanPath(base.absoluteFilePath(folder));
}

} // namespace

QString Settings::defaultFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/signage-player/player.ini";
}

Settings Settings::load(const QString& file) {
    const std::optional<QByteArray> content = readFile(file);
    if (!content)
        throw SettingsError("the file cannot be read; it must at least set serverHost");
    Entries entries = parseIni(*content);
    const QDir base = QFileInfo(file).absoluteDir();

    Settings settings;
    settings.serverHost = checkedHost(entries.take("serverHost"));
    settings.reRegistrationSyncKey = entries.take("reRegistrationSyncKey");
    settings.weatherKey = entries.take("weatherKey");
    if (entries.contains("permittedPeers"))
        settings.permittedPeers = checkedPeers(entries.take("permittedPeers"));
    if (entries.contains("commandPort"))
        settings.commandPort = checkedPort(entries.take("commandPort"));
    settings.storageFolder = takeFolder(
        entries, "storageFolder",
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/signage-player",
        base);
    settings.documentsFolder =
        takeFolder(entries, "documentsFolder",
                   QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), base);
    settings.externalStorageFolder =
        takeFolder(entries, "externalStorageFolder", settings.externalStorageFolder, base);

    // A misspelt key would otherwise leave its default in force without a word.
    if (!entries.isEmpty())
        throw SettingsError(entries.firstKey() + " is not a setting");
    return settings;
}

} // namespace signage
