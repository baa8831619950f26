#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <stdexcept>

namespace signage {

class FileError : public std::runtime_error {
public:
    FileError(const QString& path, const QString& reason)
        : std::runtime_error((path + ": " + reason).toStdString()) {}
};

/// The whole content, or none when the file cannot be read.
std::optional<QByteArray> readFile(const QString& path);

/// Replaces the file so that a reader, or a power cut, finds all the old content or all the new.
/// Raises `FileError`.
void replaceFile(const QString& path, const QByteArray& content);

} // namespace signage
