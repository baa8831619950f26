#pragma once

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <optional>
#include <stdexcept>

namespace signage {

class FileError : public std::runtime_error {
public:
    /// `systemError` is the `errno` of the call that failed, or 0 when that is not known.
    FileError(const QString& path, const QString& reason, int systemError = 0)
        : std::runtime_error((path + ": " + reason).toStdString()), systemError(systemError) {}

    /// True when the system refused the call for want of permission.
    bool permissionDenied() const { return systemError == EACCES || systemError == EPERM; }

    int systemError;
};

/// The whole content, or none when the file cannot be read.
std::optional<QByteArray> readFile(const QString& path);

/// Replaces the file so that a reader, or a power cut, finds all the old content or all the new.
/// Raises `FileError`.
void replaceFile(const QString& path, const QByteArray& content);

} // namespace signage
