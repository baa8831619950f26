#include "sync/LocalNames.h"

#include "core/StorageFolder.h"

#include <algorithm>

namespace signage::LocalNames {

namespace {

bool unsafeInPath(QChar character) {
    return character == '/' || character == '\\' || character.category() == QChar::Other_Control;
}

std::optional<QString> extensionOf(const QString& fileName) {
    if (!fileName.contains('.'))
        return std::nullopt;
    const QString extension = fileName.section('.', 1, 1);
    if (std::any_of(extension.begin(), extension.end(), unsafeInPath))
        return std::nullopt;
    // Such a file would pass for its own unfinished download, and every sweep would delete it.
    return extension == "tmp" ? "tmp.media" : extension;
}

QString stemOf(const Media& item) {
    QString id = numberText(item.mediaID);
    if (item.isDoodleMedia)
        return QString(StorageFolder::doodleMediaFolder) + "/doodle_" + id;
    if (item.isEndorsementMedia)
        return "endorsements/" + id;
    if (item.mediaLastUpdated)
        return id + '_' + QString::number(toEpochMillis(*item.mediaLastUpdated));
    return id;
}

} // namespace

std::optional<QString> relativePathOf(const Media& item) {
    const std::optional<QString> extension = extensionOf(item.fileName.value_or(""));
    if (!extension)
        return std::nullopt;
    return stemOf(item) + '.' + *extension;
}

QString temporaryPathOf(const QString& finalPath) {
    return finalPath.left(finalPath.indexOf('.', finalPath.lastIndexOf('/') + 1)) + ".tmp";
}

} // namespace signage::LocalNames
