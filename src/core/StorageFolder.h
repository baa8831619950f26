#pragma once

#include <QString>

namespace signage {

/// The player's private storage: its databases and its media files.
class StorageFolder {
public:
    static constexpr const char* contentDatabase = "playerDB.db";
    static constexpr const char* logDatabase = "logDB.db";
    static constexpr const char* alertDatabase = "ipawsDB.db";
    static constexpr const char* reportDatabase = "ReportingV2.db";
    static constexpr const char* doodleMediaFolder = "doodlesMedia";

    explicit StorageFolder(QString path) : root(std::move(path)) {}

    const QString& path() const { return root; }

    /// The path of a relative name, of a locator or of an absolute path. Nothing is tested.
    QString resolve(const QString& name) const;

    /// The form in which records name a file of this folder: "app-storage:/" and its relative path.
    static QString locatorOf(const QString& relativePath);

    /// Creates the folder, for its owner only, when it is missing. Raises `SettingsError` when that
    /// fails, and when the media sweep would delete what is not the player's: the folder holds the
    /// settings file, or holds files and none of the player's databases.
    void prepare(const QString& settingsFile) const;

private:
    QString root;
};

} // namespace signage
