#pragma once

#include "core/Media.h"
#include "core/ScheduleRecords.h"

namespace signage {

/// Everything that the server assigns to the display.
struct ContentLoad {
    std::vector<Schedule> schedules;
    /// One for each placement of a file in a package.
    std::vector<Media> media;
    std::vector<MediaPackage> packages;
    std::vector<Condition> conditions;
    std::vector<DoodleAsset> doodles;
    std::vector<Endorsement> endorsements;

    /// The placements, then the doodles' images and videos if asked for, then the endorsements.
    std::vector<Media> downloadList(bool withDoodles) const;
};

/// The download item for the file of a doodle asset, and of an endorsement.
Media fileOf(const DoodleAsset& asset);
Media fileOf(const Endorsement& endorsement);

} // namespace signage
