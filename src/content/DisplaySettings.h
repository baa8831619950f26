#pragma once

#include "platform/SqlTable.h"

namespace signage {

class Properties;
struct DisplayInfo;

/// How each display setting is kept in its column and mirrored into the shared state. A fresh
/// display info and a stored one are not mirrored alike: a stored 0 often means "never set".
namespace DisplaySettings {

SqlFields columnsOf(const DisplayInfo& info);

/// The settings that take effect whether or not the display info can be stored.
void applyAtOnce(const DisplayInfo& info, Properties& properties);

/// The others.
void applyOnceStored(const DisplayInfo& info, Properties& properties);

/// Takes up the `displayInfo` row that an earlier run stored. A column that the row lacks leaves
/// its member as it is.
void restore(const SqlRow& row, Properties& properties);

} // namespace DisplaySettings

} // namespace signage
