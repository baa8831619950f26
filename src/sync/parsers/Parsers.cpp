#include "sync/parsers/Parsers.h"

#include "core/StorageFolder.h"
#include "sync/LocalNames.h"
#include "sync/parsers/ReplyLists.h"

#include <algorithm>

namespace signage {

std::optional<ContentLoad> parseMasterReply(const XmlElement& reply, const StorageFolder& storage,
                                            Instant now, LogDatabase& log) {
    const XmlElement data = reply["data"];
    const XmlElement schedules = data["schedules"];
    const XmlElement packages = data["packages"];
    const XmlElement mediaFiles = data["mediaFiles"];
    const XmlElement placements = data["mediaPackageAssets"];
    const XmlElement conditions = data["conditions"];
    const XmlElement doodleAssets = data["doodleAssets"];
    const XmlElement endorsements = data["endorsements"];

    const auto holdsText = [](const XmlElement& container) { return container.text().has_value(); };
    if (!data.hasChildren() ||
        std::ranges::any_of(std::array{schedules, packages, mediaFiles, placements, conditions,
                                       doodleAssets, endorsements},
                            holdsText))
        return std::nullopt;

    return ContentLoad{ScheduleParser::parseSchedulesFromServer(schedules, packages, now, log),
                       MediaParser::parseMediaFromServer(mediaFiles, placements, storage, log),
                       PackageParser::parsePackagesFromServer(packages, schedules, log),
                       ConditionParser::parseConditionsFromServer(conditions, log),
                       DoodleParser::parseDoodlesFromServer(doodleAssets, storage, log),
                       EndorsementParser::parseEndorsementsFromServer(endorsements, storage, log)};
}

std::vector<MediaPackage> PackageParser::parsePackagesFromServer(const XmlElement& packages,
                                                                 const XmlElement& schedules,
                                                                 LogDatabase& log) {
    const std::vector<XmlElement> items =
        holdsItems(schedules, "schedule") ? itemsOf(packages, "mediaPackage")
                                          : expectItems(packages, "mediaPackage", log, 1135,
                                                        "Package Parser - No Packages to Parse");
    std::vector<MediaPackage> list;
    list.reserve(items.size());
    for (const XmlElement& item : items) {
        list.push_back(
            {.packageID = item["packageID"].toReal(), .packageType = item["playStyle"].text()});
    }
    return list;
}

std::vector<Condition> ConditionParser::parseConditionsFromServer(const XmlElement& conditions,
                                                                  LogDatabase& log) {
    std::vector<Condition> list;
    for (const XmlElement& item : expectItems(conditions, "condition", log, 1130,
                                              "Condition Parser - No Conditions to Parse")) {
        list.push_back({.conditionID = item["conditionID"].toInt(),
                        .packageID = item["packageID"].toInt(),
                        .comparator = item["conditionComparator"].text(),
                        .value = item["conditionValue"].text()});
    }
    return list;
}

std::vector<Endorsement>
EndorsementParser::parseEndorsementsFromServer(const XmlElement& endorsements,
                                               const StorageFolder& storage, LogDatabase& log) {
    std::vector<Endorsement> list;
    for (const XmlElement& item : expectItems(endorsements, "endorsement", log, 1130,
                                              "Endorsement Parser - No Endorsements to Parse")) {
        if (!item["timeStamp"].text())
            continue;
        Endorsement endorsement{.endorsementIndex = item["endorsementIndex"].toInt(),
                                .mediaID = item["mediaID"].toInt(),
                                .fileName = item["fileName"].text(),
                                .timeStamp = dateTimeOf(item["timeStamp"]),
                                .type = item["type"].text(),
                                .remoteFileLocation = item["fileLocation"].text()};
        if (const auto name = LocalNames::relativePathOf(fileOf(endorsement)))
            endorsement.fileLocation = storage.resolve(*name);
        list.push_back(std::move(endorsement));
    }
    return list;
}

} // namespace signage
