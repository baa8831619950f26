#include "core/StorageFolder.h"

#include "platform/Settings.h"

#include <QDir>

#include <algorithm>

namespace signage {

namespace {

constexpr QLatin1String locatorPrefix("app-storage:/");

} // namespace

QString StorageFolder::resolve(const QString& name) const {
    if (name.startsWith('/'))
        return name;
    return root + '/' + (name.startsWith(locatorPrefix) ? name.mid(locatorPrefix.size()) : name);
}

QString StorageFolder::locatorOf(const QString& relativePath) {
    return locatorPrefix + relativePath;
}

void StorageFolder::prepare(const QString& settingsFile) const {
    const QDir folder(root);
    if (!folder.exists()) {
        QDir().mkpath(QFileInfo(root).path());
        if (!QDir().mkdir(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
            throw SettingsError("storageFolder cannot be created");
        return;
    }

    // A link to the settings file is as easily swept as the file itself.
    const QFileInfo settings(settingsFile);
    for (const QString& holder : {settings.canonicalPath(), settings.dir().canonicalPath()}) {
        if ((holder + '/').startsWith(folder.canonicalPath() + '/'))
            throw SettingsError("storageFolder must not hold the settings file");
    }

    const auto databases = {contentDatabase, logDatabase, alertDatabase, reportDatabase};
    if (!folder.isEmpty(QDir::Files | QDir::Hidden | QDir::System) &&
        std::ranges::none_of(databases, [&](const char* name) { return folder.exists(name); }))
        throw SettingsError("storageFolder holds files that are not the player's");
}

} // namespace signage
