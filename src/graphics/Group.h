#pragma once

#include "graphics/Visual.h"

namespace signage {

/// Holds other visuals and draws nothing itself.
class Group : public Visual {
public:
    explicit Group(Visual* parent = nullptr) : Visual(parent) { setFlag(ItemHasNoContents); }

    /// Whether children are cut off at the group's size. Off at first.
    void setClipping(bool clipping) { setFlag(ItemClipsChildrenToShape, clipping); }
};

} // namespace signage
