#pragma once

#include "core/Media.h"
#include "platform/Platform.h"
#include "platform/SqlValue.h"

#include <functional>
#include <span>

namespace signage {

using MediaTest = std::function<bool(const Media&)>;

class PlayConditions;
class SqlConnection;

/// Draws media from a package by its play style. The single styles keep their place in the media
/// table, so a cycle goes on across restarts.
class MediaSelector {
public:
    MediaSelector(const Platform& platform, SqlConnection& connection,
                  const PlayConditions& conditions)
        : platform(platform), connection(connection), conditions(conditions) {}

    /// One draw. None when the package is missing, is not ready, has no ready media or has an
    /// unknown style. A "conditional" package whose media all fail comes back without media.
    std::optional<MediaPackage> getNextMedia(int packageID);

    /// Whether `test` accepts any media that draws of the packages can give at present: the ready
    /// media of those that are ready, or of a "conditional" one those whose conditions hold.
    /// Changes nothing, and stops at the first one accepted.
    bool anyDrawable(std::span<const int> packageIDs, const MediaTest& test);

private:
    /// The ready media of the packages that are ready, each with its package's `ownStyle`.
    SqlRows readyMedia(std::span<const int> packageIDs);
    SqlRow takeNextOfCycle(int packageID, const SqlRows& rows);
    /// With `layered`, reads the doodle layers too.
    Media mediaFrom(const SqlRow& row, bool layered = true);

    const Platform platform;
    SqlConnection& connection;
    const PlayConditions& conditions;
};

} // namespace signage
