#include "core/StorageFolder.h"
#include "sync/LocalNames.h"
#include "sync/parsers/Parsers.h"
#include "sync/parsers/ReplyLists.h"

namespace signage::MediaParser {

namespace {

Media readPlacement(const XmlElement& file, const XmlElement& asset, const StorageFolder& storage) {
    Media media{.mediaID = file["mediaID"].toReal(),
                .playLength = asset["playLength"].toReal(),
                .fileName = file["fileName"].text(),
                .orderID = asset["mediaPosition"].toReal(),
                .mediaType = file["mediaType"].text(),
                .feedType = file["feedType"].text(),
                .width = file["width"].toInt(),
                .height = file["height"].toInt(),
                .remoteFileLocation = file["fileLocation"].text(),
                .mediaLastUpdated = dateTimeOf(file["mediaLastUpdated"]),
                .packageID = asset["packageID"].toInt()};
    if (const auto name = LocalNames::relativePathOf(media)) {
        media.fileLocation = StorageFolder::locatorOf(*name);
        media.androidFileLocation = storage.resolve(*name);
    }
    return media;
}

} // namespace

std::vector<Media> parseMediaFromServer(const XmlElement& mediaFiles,
                                        const XmlElement& mediaPackageAssets,
                                        const StorageFolder& storage, LogDatabase& log) {
    if (!mediaPackageAssets.present())
        return {};
    const auto files = indexBy(
        expectItems(mediaFiles, "media", log, 1155, "Media Parser - No Media Files to Parse"),
        "mediaID");
    std::vector<Media> list;
    for (const XmlElement& asset : itemsOf(mediaPackageAssets, "mediaPackageAsset")) {
        const auto file = files.find(asset["mediaID"].toInt());
        if (file != files.end() && file->second["mediaLastUpdated"].text())
            list.push_back(readPlacement(file->second, asset, storage));
    }
    return list;
}

} // namespace signage::MediaParser
