#pragma once

#include <QTemporaryDir>

namespace signage {

/// A scratch folder, in memory where the machine allows, so that syncing costs nothing.
class TempFolder {
public:
    TempFolder();

    QString path() const { return folder.path(); }
    QString path(const QString& name) const { return folder.filePath(name); }

    /// Writes a file, with any folders on the way, and gives its path.
    QString write(const QString& name, const QByteArray& content) const;

    /// Removes the folder and all in it before its time.
    void remove() { folder.remove(); }

private:
    QTemporaryDir folder;
};

} // namespace signage
