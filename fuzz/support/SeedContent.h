#pragma once

#include "standin/Content.h"

namespace signage {

/// A small "kav" display with alerts and endorsements switched on, and a record or two of every
/// kind, so that each of the stand-in's replies has something to mutate. It has no video, whose
/// decoder would take up most of a run.
standin::Content seedContent();

} // namespace signage
