#pragma once

#include "core/StorageFolder.h"
#include "core/ValueSets.h"

#include <QSet>

#include <functional>
#include <vector>

namespace signage {

struct Media;

/// An entry of private storage.
struct FileEntry {
    QString path;
    QString locator;
    /// What follows the name's last point.
    QString extension;
    qint64 size = 0;
    bool isFolder = false;
};

namespace MediaUtil {

/// Every file is one, but for the databases, their journals and the text files.
bool isMediaFile(const FileEntry& entry);

/// False for an empty file and for an unfinished download.
bool isValidFile(const FileEntry& file);

/// The media files directly in private storage and in its doodle folder. Endorsements are not
/// listed, and so never swept.
std::vector<FileEntry> getListOfLocalMediaFiles(const StorageFolder& storage);

/// The files whose locator no record names, and the named ones that are not valid.
std::vector<FileEntry> getListOfLocalFilesToDelete(std::vector<FileEntry> files,
                                                   const QSet<QString>& namedLocators);

/// `onFail` gets the reason when the file cannot be deleted.
void eraseFile(const FileEntry& file, const std::function<void(const QString&)>& onFail);

/// The download address: the record's server folder, in the state's scheme, and its file name.
QString getFileURL(SecureStatus state, const Media& media);

} // namespace MediaUtil

} // namespace signage
