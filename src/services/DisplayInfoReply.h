#pragma once

#include "content/DisplayInfo.h"

namespace signage {

class XmlElement;

/// Reads a `display` element. A child that is absent or empty leaves its default in place.
DisplayInfo readDisplayInfo(const XmlElement& display);

} // namespace signage
