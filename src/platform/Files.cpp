#include "platform/Files.h"

#include <QFile>
#include <QSaveFile>

namespace signage {

std::optional<QByteArray> readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

void replaceFile(const QString& path, const QByteArray& content) {
    QSaveFile file(path);
    // Without the flush, commit overlooks a buffered write that finds the disk full.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() ||
        !file.flush() || !file.commit())
        throw FileError(path, file.errorString());
}

} // namespace signage
