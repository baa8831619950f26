#pragma once

#include "core/DoodleAsset.h"
#include "graphics/Visual.h"

#include <memory>

namespace signage {

/// One object on the doodle layer, with the record from which it was built.
struct ActiveAsset {
    /// As building left it: an outline size of 0 has become -1 in a text or feed box, a feed box's
    /// font size is capped, and a single-value box measures 500 by 300.
    DoodleAsset doodleAsset;

    /// A `DoodleImage`, `DoodleVideo`, `DoodleText`, `ScrollingText`, `StaticObject` or, for the
    /// background, a `SolidRectangle`.
    std::unique_ptr<Visual> objectOnScreen;

    /// Whether the object is refreshed on every tick.
    bool updateInLoop = false;

    /// The parent of a text and its split copy. Other objects lie on the layer themselves.
    std::unique_ptr<Visual> textHolder;

    Visual& visualContainer() const { return textHolder ? *textHolder : *objectOnScreen; }

    /// The object when it is of that class, else null.
    template <typename Kind>
    Kind* as() const {
        return dynamic_cast<Kind*>(objectOnScreen.get());
    }

    /// An image or video whose source is the black picture or empty, as after a failure to load.
    /// One that is still being decoded is not missing.
    bool isMissing() const;

    /// A single-value box whose text has expired.
    bool isExpired() const;

    /// An image or video that has neither its first picture nor a failure yet.
    bool isLoading() const;

    /// Stops the object, and drops it and the record.
    void destroy();
};

} // namespace signage
