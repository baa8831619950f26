#pragma once

#include "sync/MediaLoader.h"

#include <deque>

namespace signage {

enum class MediaCompilerEvent { ALL_LOADING_COMPLETE, LOADING_FAILED };

/// The download step of a load: fetches the missing files one at a time, or, when none is missing,
/// sweeps away the files that are no longer wanted.
class MediaCompiler {
public:
    using OutcomeHandler = std::function<void(MediaCompilerEvent)>;

    MediaCompiler(const Platform& platform, Properties& properties, LogDatabase& log,
                  OutcomeHandler onOutcome);

    /// Ends with one outcome, possibly before it returns. A step that is still running is taken
    /// over and has no outcome of its own; its transfer goes on if this step needs that file too.
    void compileMedia(std::vector<Media> mediaList);

private:
    void queueMissing(std::vector<Media>& mediaList);
    void adoptOrAbandonRunningDownload();
    void sweep(const std::vector<Media>& mediaList);
    void downloadNext();
    void onItemFinished(MediaLoaderEvent outcome);
    void reportFailed(const Media& item);

    const Platform platform;
    Properties& properties;
    LogDatabase& log;
    OutcomeHandler onOutcome;

    std::deque<Media> queue;
    std::optional<MediaLoader> loader;
    bool success = true;
};

} // namespace signage
