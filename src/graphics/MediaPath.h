#pragma once

#include <QFileInfo>
#include <QUrl>

#include <stdexcept>

namespace signage {

/// The absolute path of a source given as a path or a file URL. Raises `std::runtime_error` unless
/// it names an ordinary file, since reading anything else may never end.
inline QString mediaPath(const QString& source) {
    const QFileInfo file(source.startsWith(u"file:") ? QUrl(source).toLocalFile() : source);
    if (!file.isFile())
        throw std::runtime_error("there is no such file");
    return file.absoluteFilePath();
}

} // namespace signage
