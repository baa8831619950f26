#pragma once

#include "sync/ContentLoad.h"

// Each parser takes its containers from the master reply and gives their records in reply order.
// An item that lacks something essential is dropped in silence, and an absent list is an empty one.

namespace signage {

class LogDatabase;
class StorageFolder;
class XmlElement;

/// Runs all six. None when the reply is not a content list and must be ignored as a whole.
std::optional<ContentLoad> parseMasterReply(const XmlElement& reply, const StorageFolder& storage,
                                            Instant now, LogDatabase& log);

namespace ScheduleParser {
/// One record for each weekday on which a schedule plays.
std::vector<Schedule> parseSchedulesFromServer(const XmlElement& schedules,
                                               const XmlElement& packages, Instant now,
                                               LogDatabase& log);
} // namespace ScheduleParser

namespace MediaParser {
/// One record for each placement whose file is listed.
std::vector<Media> parseMediaFromServer(const XmlElement& mediaFiles,
                                        const XmlElement& mediaPackageAssets,
                                        const StorageFolder& storage, LogDatabase& log);
} // namespace MediaParser

namespace PackageParser {
/// A container without packages is reported only when the reply has no schedules either.
std::vector<MediaPackage> parsePackagesFromServer(const XmlElement& packages,
                                                  const XmlElement& schedules, LogDatabase& log);
} // namespace PackageParser

namespace ConditionParser {
std::vector<Condition> parseConditionsFromServer(const XmlElement& conditions, LogDatabase& log);
} // namespace ConditionParser

namespace DoodleParser {
std::vector<DoodleAsset> parseDoodlesFromServer(const XmlElement& doodleAssets,
                                                const StorageFolder& storage, LogDatabase& log);
} // namespace DoodleParser

namespace EndorsementParser {
std::vector<Endorsement> parseEndorsementsFromServer(const XmlElement& endorsements,
                                                     const StorageFolder& storage,
                                                     LogDatabase& log);
} // namespace EndorsementParser

} // namespace signage
