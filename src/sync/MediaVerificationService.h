#pragma once

#include "core/CommandTags.h"
#include "platform/FormRequest.h"

namespace signage {

class Database;
class Properties;
struct Platform;

/// The last link of the verification chain, and the sweep at start-up.
class MediaVerificationService {
public:
    MediaVerificationService(const Platform& platform, Properties& properties, Database& database,
                             CompletionNotifier notifyComplete);

    /// Compares the stored media with the server's and with the local files. Agreement makes the
    /// player stable and announces `BASICSCHEDULE_SYNC`; a difference raises `syncSchedule`.
    void verifyMedia();

    /// Deletes the local media files that no stored record names, and the unusable ones.
    void verifyLocalMedia();

    /// True when no media is stored, or a file of the stored media is missing.
    bool lacksMedia();

private:
    void judge(const XmlElement& matches);
    bool localFilesAreComplete();

    Properties& properties;
    Database& database;
    CompletionNotifier notifyComplete;
    FormRequest verifyMediaService;
};

} // namespace signage
