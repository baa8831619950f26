#pragma once

#include "platform/SqlTable.h"
#include "sync/ContentLoad.h"

namespace signage {

/// The row under which a record is staged in its table. A text without a value becomes "null", so
/// a NULL among the fields is a missing date or number, and such a row must not be stored.
SqlFields stagedRow(const Schedule& schedule);
SqlFields stagedRow(const MediaPackage& package);
SqlFields stagedRow(const Media& media);
SqlFields stagedRow(const Condition& condition);
SqlFields stagedRow(const DoodleAsset& asset);
SqlFields stagedRow(const Animation& animation);
SqlFields stagedRow(const Endorsement& endorsement);

} // namespace signage
