#include "sync/MediaVerificationService.h"

#include "content/Database.h"
#include "core/MediaUtil.h"
#include "core/Properties.h"
#include "sync/LocalMediaVerification.h"

namespace signage {

MediaVerificationService::MediaVerificationService(const Platform& platform, Properties& properties,
                                                   Database& database,
                                                   CompletionNotifier notifyComplete)
    : properties(properties), database(database), notifyComplete(std::move(notifyComplete)),
      verifyMediaService(platform.http, SendRule::Parallel) {}

void MediaVerificationService::verifyMedia() {
    verifyMediaService.send(properties.serviceLocationFor(Endpoint::VERIFY_MEDIA_SERVICE),
                            {{"data", database.getMediaList()}},
                            [this](const XmlElement& reply) { judge(reply["matches"]); });
}

void MediaVerificationService::judge(const XmlElement& matches) {
    if (!matches.present())
        return;
    if (!matches.isTrue() || !localFilesAreComplete()) {
        properties.syncSchedule = true;
        return;
    }
    database.logDatabase.writeLog(1076, "Schedule and Media Verification: Verified Correct");
    properties.markVerified();
    notifyComplete(CommandTags::BASICSCHEDULE_SYNC);
}

bool MediaVerificationService::localFilesAreComplete() {
    LogDatabase& log = database.logDatabase;
    if (!database.verifyMediaFiles()) {
        log.writeLog(1156, "Schedule and Media Verification: Media Mismatch");
        return false;
    }
    if (LocalMediaVerification::VerifyLocalMedia(database, properties.storage) ==
        MediaVerificationEvent::VERIFICATION_FAILED) {
        log.writeLog(1156, "Schedule and Media Verification: Missing Local Media File");
        return false;
    }
    return true;
}

bool MediaVerificationService::lacksMedia() {
    return database.getAllLocalMedia().empty() ||
           LocalMediaVerification::VerifyLocalMedia(database, properties.storage) ==
               MediaVerificationEvent::VERIFICATION_FAILED;
}

void MediaVerificationService::verifyLocalMedia() {
    std::vector<FileEntry> files = MediaUtil::getListOfLocalMediaFiles(properties.storage);
    if (files.empty())
        return;
    // What cannot be deleted waits for the next start.
    for (const FileEntry& file :
         MediaUtil::getListOfLocalFilesToDelete(std::move(files), database.getSavedMediaList()))
        MediaUtil::eraseFile(file, [](const QString&) {});
}

} // namespace signage
