#include "sync/MediaCompiler.h"

#include "core/MediaUtil.h"
#include "core/Properties.h"
#include "store/LogDatabase.h"
#include "sync/MediaVerifier.h"

namespace signage {

namespace {

constexpr int attemptsPerItem = 10;

bool hasAddress(const Media& item) {
    return item.remoteFileLocation &&
           isWebAddress(MediaUtil::getFileURL(SecureStatus::UNKNOWN, item));
}

} // namespace

MediaCompiler::MediaCompiler(const Platform& platform, Properties& properties, LogDatabase& log,
                             OutcomeHandler onOutcome)
    : platform(platform), properties(properties), log(log), onOutcome(std::move(onOutcome)) {}

void MediaCompiler::compileMedia(std::vector<Media> mediaList) {
    success = true;
    queueMissing(mediaList);
    adoptOrAbandonRunningDownload();
    if (loader)
        return;
    if (queue.empty())
        sweep(mediaList);
    downloadNext();
}

void MediaCompiler::queueMissing(std::vector<Media>& mediaList) {
    queue.clear();
    QSet<QString> queuedPaths;
    for (Media& item : mediaList) {
        const MediaLoaderStatus status = MediaVerifier::verify(item, properties.storage);
        if (status != MediaLoaderStatus::FILE_MISSING && status != MediaLoaderStatus::FILE_INVALID)
            continue;
        log.addCriticalError(1132, "Media Compiler - Missing File: " + *item.fileName);
        if (!queuedPaths.contains(*item.androidFileLocation)) {
            queuedPaths.insert(*item.androidFileLocation);
            queue.push_back(item);
        }
    }
}

void MediaCompiler::adoptOrAbandonRunningDownload() {
    if (!loader)
        return;
    const Media& running = loader->media();
    const auto isRunning = [&](const Media& item) {
        return item.androidFileLocation == running.androidFileLocation &&
               item.remoteFileLocation == running.remoteFileLocation &&
               item.fileName == running.fileName;
    };
    if (std::erase_if(queue, isRunning) == 0)
        loader.reset();
}

void MediaCompiler::sweep(const std::vector<Media>& mediaList) {
    QSet<QString> wanted;
    for (const Media& item : mediaList) {
        if (item.fileLocation)
            wanted.insert(*item.fileLocation);
    }
    for (const FileEntry& file : MediaUtil::getListOfLocalFilesToDelete(
             MediaUtil::getListOfLocalMediaFiles(properties.storage), wanted)) {
        MediaUtil::eraseFile(file, [&](const QString& reason) {
            log.addCriticalError(
                1153,
                "Media Loader: saveBytesErrorHandler() error received Trying To Delete Media [" +
                    file.locator + ". Reason: " + reason);
        });
    }
}

void MediaCompiler::downloadNext() {
    while (!queue.empty()) {
        Media item = std::move(queue.front());
        queue.pop_front();
        if (hasAddress(item)) {
            loader.emplace(platform, std::move(item), attemptsPerItem, properties, log,
                           [this](MediaLoaderEvent outcome) { onItemFinished(outcome); });
            loader->downloadFile();
            return;
        }
        reportFailed(item);
    }
    onOutcome(success ? MediaCompilerEvent::ALL_LOADING_COMPLETE
                      : MediaCompilerEvent::LOADING_FAILED);
}

void MediaCompiler::onItemFinished(MediaLoaderEvent outcome) {
    const Media& item = loader->media();
    switch (outcome) {
    case MediaLoaderEvent::DOWNLOAD_SUCCESSFUL:
        log.addNotification(1112,
                            "Media Compiler: File Successfully Downloaded: " + *item.fileName);
        break;
    case MediaLoaderEvent::DOWNLOAD_FAILED:
        reportFailed(item);
        break;
    case MediaLoaderEvent::INVALID_DATA:
        success = false;
        log.addCriticalError(1134, "Media Compiler: Invalid Data For: " + *item.fileName);
        break;
    }
    loader.reset();
    downloadNext();
}

void MediaCompiler::reportFailed(const Media& item) {
    success = false;
    log.addCriticalError(1133, "Failed To Download File: " + *item.fileName);
}

} // namespace signage
