#include "sync/PartialFile.h"

#include "platform/Files.h"

#include <QDir>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace signage {

namespace {

constexpr qint64 writeBackStep = qint64{4} << 20;

} // namespace

PartialFile::PartialFile(const QString& temporaryPath) : file(temporaryPath) {
    // When this fails, so does the opening, and with a better explanation.
    QDir().mkpath(QFileInfo(temporaryPath).path());
    if (!file.open(QFile::WriteOnly | QFile::Truncate | QFile::Unbuffered))
        throw FileError(temporaryPath, file.errorString());
}

void PartialFile::append(const QByteArray& bytes) {
    for (QByteArrayView rest = bytes; !rest.isEmpty();) {
        const qint64 taken = file.write(rest.data(), rest.size());
        if (taken <= 0)
            throw FileError(file.fileName(), file.errorString());
        rest = rest.sliced(taken);
        written += taken;
    }
    // The disk works in the background from here on. Left to the final flush, a large file would
    // hold up the picture for seconds.
    if (written - handedToDisk >= writeBackStep) {
        ::sync_file_range(file.handle(), handedToDisk, 0, SYNC_FILE_RANGE_WRITE);
        handedToDisk = written;
    }
}

void PartialFile::moveTo(const QString& finalPath) {
    // QFile::rename would neither replace a file nor promise to be atomic.
    const QByteArray from = QFile::encodeName(file.fileName());
    const QByteArray to = QFile::encodeName(finalPath);
    if (::fsync(file.handle()) != 0 || std::rename(from.constData(), to.constData()) != 0) {
        const int error = errno;
        throw FileError(finalPath, qt_error_string(error), error);
    }
}

} // namespace signage
