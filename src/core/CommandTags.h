#pragma once

#include <functional>

namespace signage {

/// Names a finished piece of work. A socket command completes when its identifier is the tag.
enum class CommandTags {
    BASICSCHEDULE_SYNC = 1,
    BRIGHTNESS_SYNC = 2,
    DISPLAY_UPDATEINFO = 3,
    DISPLAY_UPDATEINFORESTART = 4,
    LIGHT_SENSOR_UPDATE = 5,
};

/// How a component below the command socket announces a tag; `Player` wires it.
using CompletionNotifier = std::function<void(CommandTags)>;

} // namespace signage
