#include "sync/MediaVerifier.h"

#include "core/StorageFolder.h"
#include "sync/LocalNames.h"

#include <QFileInfo>

namespace signage {

MediaLoaderStatus MediaVerifier::verify(Media& media, const StorageFolder& storage) {
    const std::optional<QString> name = LocalNames::relativePathOf(media);
    if (!name)
        return MediaLoaderStatus::INVALID_DATA;
    media.androidFileLocation = storage.resolve(*name);
    const QFileInfo file(*media.androidFileLocation);
    if (!file.isFile())
        return MediaLoaderStatus::FILE_MISSING;
    return file.size() == 0 ? MediaLoaderStatus::FILE_INVALID : MediaLoaderStatus::FILE_READY;
}

} // namespace signage
