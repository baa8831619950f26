/*
 * Provides a scratch folder under /dev/shm if that is writable, otherwise under the system's
 * temporary path.
 */
#include "support/TempFolder.h"

#include "platform/Files.h"

namespace signage {

TempFolder::TempFolder()
    : folder((QFileInfo("/dev/shm").isWritable() ? "/dev/shm" : QDir::tempPath()) +
             "/signage-test-XXXXXX") {}

QString TempFolder::write(const QString& name, const QByteArray& content) const {
    QString file = path(name);
    // A name may contain folders: "external/a.txt" first creates external.
    QDir().mkpath(QFileInfo(file).path());
    replaceFile(file, content);
    return file;
}

} // namespace signage
