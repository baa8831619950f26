#include "sync/MediaLoader.h"

#include "core/MediaUtil.h"
#include "core/Properties.h"
#include "platform/Files.h"
#include "store/LogDatabase.h"
#include "sync/LocalNames.h"

namespace signage {

MediaLoader::MediaLoader(const Platform& platform, Media media, int attempts,
                         Properties& properties, LogDatabase& log, OutcomeHandler onOutcome)
    : platform(platform), item(std::move(media)), mediaID(numberText(item.mediaID)),
      temporaryPath(LocalNames::temporaryPathOf(item.androidFileLocation.value())),
      properties(properties), log(log), onOutcome(std::move(onOutcome)),
      progress(properties.mediaLoadInformation.get()), attemptsLeft(attempts) {}

MediaLoader::~MediaLoader() {
    if (!transfer)
        return;
    endAttempt();
    QFile::remove(temporaryPath);
}

void MediaLoader::downloadFile() {
    progress->mediaAlias = item.fileName;
    progress->loadedSize = 0;
    progress->totalSize = 0;
    // With a compressed body, the announced length would not be that of the file.
    const HttpRequest request{
        .url = MediaUtil::getFileURL(properties.availableConnection, item),
        .headers = {{"Accept-Encoding", "identity"}, {"Cache-Control", "no-cache"}}};
    transfer = platform.http.stream(request,
                                    {.onResponse = std::bind_front(&MediaLoader::onResponse, this),
                                     .onData = std::bind_front(&MediaLoader::onData, this),
                                     .onFinished = [this] { onFinished(); },
                                     .onFault = std::bind_front(&MediaLoader::onFault, this)});
}

void MediaLoader::onResponse(int status, std::optional<std::int64_t> length) {
    if (status != 200) {
        log.addNotification(1114, "Media Loader: Network Code [" + QString::number(status) +
                                      "] Received For Media [" + mediaID + "]");
        retryOrGiveUp();
        return;
    }
    announcedSize = length.value_or(0);
    try {
        file.emplace(temporaryPath);
    } catch (const FileError& error) {
        onCreationFailure(error);
    }
}

void MediaLoader::onData(const QByteArray& bytes) {
    progress->loadedSize = file->size() + bytes.size();
    progress->totalSize = announcedSize;
    try {
        file->append(bytes);
    } catch (const FileError& error) {
        onDiskFailure(error);
    }
}

void MediaLoader::onFinished() {
    if (!passesSizeCheck()) {
        reportAttempt("File Size Check Validation Failed For",
                      "The transfer ended with a file of the wrong size");
        retryOrGiveUp();
        return;
    }
    try {
        file->moveTo(*item.androidFileLocation);
    } catch (const FileError& error) {
        onDiskFailure(error);
        return;
    }
    if (properties.fileDownloaded)
        properties.fileDownloaded(*item.androidFileLocation);
    finish(MediaLoaderEvent::DOWNLOAD_SUCCESSFUL);
}

void MediaLoader::onFault(const HttpFault& fault) {
    // The idle time-out counts from the latest data, so once data has come it is the stall timer.
    if (fault.kind == HttpFault::Kind::Timeout && file && file->size() > 0) {
        reportAttempt("Download exceeded wait time For", fault.text);
        deleteTemporaryFile("onProgressTimerComplete()");
        finish(MediaLoaderEvent::DOWNLOAD_FAILED);
        return;
    }
    // A body cut short arrives as a broken connection; only the announced length tells them apart.
    const bool endedEarly =
        fault.kind == HttpFault::Kind::Transport && file && file->size() < announcedSize;
    reportAttempt(fault.kind == HttpFault::Kind::Security ? "Security Error Received For"
                  : endedEarly                            ? "EOF Error Received For"
                                                          : "IO Error Received For",
                  fault.text);
    retryOrGiveUp();
}

void MediaLoader::onCreationFailure(const FileError& error) {
    platform.diagnostics.report(QString("A download cannot be created: ") + error.what());
    const QString message =
        "Media Loader: Disk File Access Error when trying to create: " + temporaryPath +
        ". Reason: " + error.what();
    // The server gets this report after the compiler's, by which time this loader is gone.
    LogDatabase& survivingLog = log;
    finish(MediaLoaderEvent::INVALID_DATA);
    survivingLog.addCriticalError(1153, message);
}

void MediaLoader::onDiskFailure(const FileError& error) {
    platform.diagnostics.report(QString("A download cannot be stored: ") + error.what());
    reportAttempt(error.permissionDenied() ? "Security Error Received For"
                                           : "IO Error Received For",
                  error.what());
    // Even after the last attempt: what filled the disk would leave no room for the play records.
    QFile::remove(temporaryPath);
    retryOrGiveUp();
}

bool MediaLoader::passesSizeCheck() {
    const qint64 size = file->size();
    if (size > 0 && size == announcedSize)
        return true;
    const QString finding =
        size == 0
            ? QString("0 Bytes Saved")
            : QString("Size Validation Failed: %1 = Expected: %2").arg(size).arg(announcedSize);
    log.addCriticalError(1154, "Media Loader: Media [" + mediaID + "] " + finding);
    return false;
}

void MediaLoader::reportAttempt(const QString& what, const QString& reason) {
    log.addCriticalError(1153, "Media Loader: " + what + " Media [" + mediaID + "] On Attempt [" +
                                   QString::number(attemptsLeft) + "]. Reason: " + reason);
}

void MediaLoader::deleteTemporaryFile(const QString& reportedAs) {
    QFile leftover(temporaryPath);
    if (leftover.exists() && !leftover.remove()) {
        const QString reason = leftover.errorString();
        reportAttempt(reportedAs + " error: " + reason + " Received Trying To Delete", reason);
    }
}

void MediaLoader::endAttempt() {
    file.reset();
    transfer.reset();
    progress->mediaAlias = "-none-";
    progress->loadedSize = 0;
    progress->totalSize = 0;
}

void MediaLoader::retryOrGiveUp() {
    if (--attemptsLeft <= 0) {
        finish(MediaLoaderEvent::DOWNLOAD_FAILED);
        return;
    }
    endAttempt();
    deleteTemporaryFile("saveBytesErrorHandler()");
    downloadFile();
}

void MediaLoader::finish(MediaLoaderEvent outcome) {
    endAttempt();
    std::exchange(onOutcome, {})(outcome);
}

} // namespace signage
