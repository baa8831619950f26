#include "sync/ContentLoad.h"

namespace signage {

std::vector<Media> ContentLoad::downloadList(bool withDoodles) const {
    std::vector<Media> list = media;
    for (const DoodleAsset& asset : doodles) {
        if (withDoodles && (asset.type == "image" || asset.type == "video"))
            list.push_back(fileOf(asset));
    }
    for (const Endorsement& endorsement : endorsements)
        list.push_back(fileOf(endorsement));
    return list;
}

Media fileOf(const DoodleAsset& asset) {
    return {.mediaID = static_cast<double>(asset.entityID),
            .fileName = asset.mediaFileName,
            .fileLocation = asset.mediaFileLocation,
            .remoteFileLocation = asset.remoteFileLocation,
            .isDoodleMedia = true};
}

Media fileOf(const Endorsement& endorsement) {
    return {.mediaID = static_cast<double>(endorsement.mediaID),
            .fileName = endorsement.fileName,
            .fileLocation = endorsement.fileLocation,
            .remoteFileLocation = endorsement.remoteFileLocation,
            .isEndorsementMedia = true};
}

} // namespace signage
