#pragma once

#include "core/Media.h"
#include "platform/HttpTransport.h"
#include "platform/Platform.h"
#include "sync/PartialFile.h"

namespace signage {

class FileError;
class LogDatabase;
class Properties;
struct MediaLoadInformation;

enum class MediaLoaderEvent {
    DOWNLOAD_SUCCESSFUL,
    DOWNLOAD_FAILED,
    INVALID_DATA, ///< The temporary file cannot be created.
};

/// Downloads one item to its `androidFileLocation`, where nothing appears but a complete file of
/// the announced size. Destroying it abandons the download.
class MediaLoader {
public:
    using OutcomeHandler = std::function<void(MediaLoaderEvent)>;

    /// `onOutcome` is called once, never before `downloadFile` has returned, and may destroy the
    /// loader.
    MediaLoader(const Platform& platform, Media item, int attempts, Properties& properties,
                LogDatabase& log, OutcomeHandler onOutcome);
    MediaLoader(const MediaLoader&) = delete;
    ~MediaLoader();

    /// Starts an attempt. One that fails starts the next by itself.
    void downloadFile();

    const Media& media() const { return item; }

private:
    void onResponse(int status, std::optional<std::int64_t> length);
    void onData(const QByteArray& bytes);
    void onFinished();
    void onFault(const HttpFault& fault);
    void onCreationFailure(const FileError& error);
    void onDiskFailure(const FileError& error);
    bool passesSizeCheck();

    void reportAttempt(const QString& what, const QString& reason);
    void deleteTemporaryFile(const QString& reportedAs);
    void endAttempt();
    void retryOrGiveUp();
    void finish(MediaLoaderEvent outcome);

    const Platform platform;
    const Media item;
    const QString mediaID;
    const QString temporaryPath;
    Properties& properties;
    LogDatabase& log;
    OutcomeHandler onOutcome;
    const std::shared_ptr<MediaLoadInformation> progress;

    /// Counting the one that runs.
    int attemptsLeft;
    std::int64_t announcedSize = 0;
    std::optional<PartialFile> file;
    std::unique_ptr<HttpTransfer> transfer;
};

} // namespace signage
