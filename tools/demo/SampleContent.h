#pragma once

#include "standin/Content.h"

namespace signage::standin {

/// Where the sample content's RSS feed is served.
constexpr auto newsFeedPath = "/feeds/news.xml";

/// The demo's display and one rotation that shows a little of everything.
Content sampleContent();

/// The composed screens of that rotation, designed at `demoSize`. Their IDs count from 20.
std::vector<Media> sampleDoodles();

} // namespace signage::standin
