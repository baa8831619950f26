#include "sync/LocalNames.h"

#include "core/MediaUtil.h"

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
    // The sweep would keep a "txt" or "db" file for ever, and a "tmp" file could not be told from
    // its own unfinished download.
    const FileEntry asSwept{.extension = extension, .size = 1};
    const bool ordinary = MediaUtil::isMediaFile(asSwept) && MediaUtil::isValidFile(asSwept);
    return ordinary ? extension : extension + ".media";
}

QString stemOf(const Media& item) {
    const QString id = numberText(item.mediaID);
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
