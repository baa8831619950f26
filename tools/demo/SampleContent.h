#pragma once

#include "standin/Content.h"

namespace signage::standin {

/// Where the sample content's RSS feed is served.
constexpr auto newsFeedPath = "/feeds/news.xml";

/// The demo's display and one rotation that shows a little of everything.
Content sampleContent();

/// A doodle: an advertisement in which everything moves. It has the player fetch the board's feed,
/// so it must come right before the board: a first rotation may begin anywhere.
Media iceCreamDoodle(int id);

/// A doodle: a notice board with a video, a clock, the temperature and a ticker.
Media noticeBoardDoodle(int id);

} // namespace signage::standin
