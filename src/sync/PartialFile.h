#pragma once

#include <QFile>

namespace signage {

/// A file that is written piece by piece under a temporary name, and bears its final name only
/// once all of it is on the disk. Every failure raises `FileError`.
class PartialFile {
public:
    /// Creates the file, and its folder if need be, or empties it.
    explicit PartialFile(const QString& temporaryPath);

    void append(const QByteArray& bytes);

    qint64 size() const { return written; }

    /// Replaces whatever bears that name, in one step.
    void moveTo(const QString& finalPath);

private:
    QFile file;
    qint64 written = 0;
    qint64 handedToDisk = 0;
};

} // namespace signage
