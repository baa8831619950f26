#pragma once

#include "core/DoodleAsset.h"
#include "platform/Time.h"

namespace signage {

/// One media file in one package, or one file to download.
struct Media {
    double mediaID = notANumber;
    /// In seconds.
    double playLength = notANumber;
    /// The file's name on the server.
    std::optional<QString> fileName;
    /// The local file: a locator, or for an endorsement an absolute path.
    std::optional<QString> fileLocation;
    double orderID = notANumber;
    /// "image", "video" or "doodle".
    std::optional<QString> mediaType;
    /// The kind of text overlay; the text "null" means none.
    std::optional<QString> feedType = "null";
    /// The design size of a doodle.
    int width = -1;
    int height = -1;
    /// The server folder that holds the file.
    std::optional<QString> remoteFileLocation;
    std::optional<Instant> mediaLastUpdated;
    int packageID = 0;
    bool isDoodleMedia = false;
    bool isEndorsementMedia = false;
    /// The absolute path of the local file.
    std::optional<QString> androidFileLocation;
    std::vector<DoodleAsset> doodleAssets;
};

/// The unit that a schedule plays.
struct MediaPackage {
    double packageID = notANumber;
    /// The play style, such as "single_linear".
    std::optional<QString> packageType;
    std::optional<Instant> startDateTime;
    /// The schedule for which the package was picked.
    double instanceID = notANumber;
    /// Played front first.
    std::vector<Media> media;
};

} // namespace signage
