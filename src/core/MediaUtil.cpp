#include "core/MediaUtil.h"

#include "core/Media.h"

#include <QDir>

namespace signage::MediaUtil {

bool isMediaFile(const FileEntry& entry) {
    return !entry.isFolder && entry.extension != "db" && entry.extension != "txt" &&
           entry.extension != "db-journal";
}

bool isValidFile(const FileEntry& file) {
    return file.size > 0 && file.extension != "tmp";
}

std::vector<FileEntry> getListOfLocalMediaFiles(const StorageFolder& storage) {
    std::vector<FileEntry> files;
    for (const QString& folder : {QString(), QString(StorageFolder::doodleMediaFolder) + '/'}) {
        const QDir directory(storage.resolve(folder));
        for (const QFileInfo& info :
             directory.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
            FileEntry entry{info.filePath(), StorageFolder::locatorOf(folder + info.fileName()),
                            info.suffix(), info.size(), info.isDir()};
            if (isMediaFile(entry))
                files.push_back(std::move(entry));
        }
    }
    return files;
}

std::vector<FileEntry> getListOfLocalFilesToDelete(std::vector<FileEntry> files,
                                                   const QSet<QString>& namedLocators) {
    std::erase_if(files, [&](const FileEntry& file) {
        return namedLocators.contains(file.locator) && isValidFile(file);
    });
    return files;
}

void eraseFile(const FileEntry& file, const std::function<void(const QString&)>& onFail) {
    QFile doomed(file.path);
    if (!doomed.remove())
        onFail(doomed.errorString());
}

QString getFileURL(SecureStatus state, const Media& media) {
    const QString from = usesHttps(state) ? "http://" : "https://";
    const QString to = usesHttps(state) ? "https://" : "http://";
    QString folder = media.remoteFileLocation.value_or("");
    if (const qsizetype at = folder.indexOf(from); at >= 0)
        folder.replace(at, from.size(), to);
    return folder + media.fileName.value_or("");
}

} // namespace signage::MediaUtil
