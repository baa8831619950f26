#include "sync/LocalMediaVerification.h"

#include "content/Database.h"
#include "core/StorageFolder.h"

#include <QFileInfo>

namespace signage {

std::vector<Media> LocalMediaCompiler::CompileLocalMedia(Database& database) {
    std::vector<Media> list = database.getAllLocalMedia();
    for (Media& media : database.getAllLocalDoodleMedia())
        list.push_back(std::move(media));
    return list;
}

MediaVerificationEvent LocalMediaVerification::VerifyLocalMedia(Database& database,
                                                                const StorageFolder& storage) {
    for (const Media& media : LocalMediaCompiler::CompileLocalMedia(database)) {
        const QFileInfo file(storage.resolve(*media.androidFileLocation));
        if (!file.isFile() || file.size() == 0)
            return MediaVerificationEvent::VERIFICATION_FAILED;
    }
    return MediaVerificationEvent::VERIFICATION_SUCCESSFUL;
}

} // namespace signage
