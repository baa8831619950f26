#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <stdexcept>

namespace signage {

/// Its text names the key at fault and never quotes a value, which may be a secret.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// What the operator decides for one device. The members bear the names of the keys.
struct Settings {
    /// A host name or address, optionally followed by a colon and a port.
    QString serverHost;
    QString reRegistrationSyncKey;
    QString weatherKey;
    /// Addresses, or subnets written address/length.
    QStringList permittedPeers{"127.0.0.0/8", "::1"};
    std::uint16_t commandPort = 9002;
    QString storageFolder;
    QString documentsFolder;
    QString externalStorageFolder = "/sdcard";

    /// Where the settings are looked for when the command line names no file.
    static QString defaultFile();

    /// Reads an INI file of top-level keys. A relative folder is taken from the file's own folder.
    /// Raises `SettingsError`.
    static Settings load(const QString& file);
};

} // namespace signage
