#pragma once

#include "core/Media.h"
#include "platform/Platform.h"
#include "platform/SqlValue.h"

namespace signage {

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

    /// Every media that draws of the package can give at present, in its stored order, changing
    /// nothing: its ready media, or those of a "conditional" one whose conditions hold.
    std::vector<Media> drawableMedia(int packageID);

private:
    SqlRows readyMedia(int packageID);
    SqlRow takeNextOfCycle(int packageID, const SqlRows& rows);
    Media mediaFrom(const SqlRow& row);

    const Platform platform;
    SqlConnection& connection;
    const PlayConditions& conditions;
};

} // namespace signage
