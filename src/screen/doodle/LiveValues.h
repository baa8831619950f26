#pragma once

#include "screen/doodle/AssetKind.h"

#include <functional>

namespace signage {

class Clock;
class DoodleText;
class FeedWarehouse;
class Properties;
class ScrollingText;

/// Gives the feed store, or null while there is none.
using FeedSource = std::function<FeedWarehouse*()>;

/// Fills live texts and feed boxes from the clock and the feed store, and keeps them current.
class LiveValues {
public:
    LiveValues(const Clock& clock, FeedSource feeds, const Properties& properties)
        : clock(clock), feeds(std::move(feeds)), properties(properties) {}

    /// The first text, for a type in any letter case. An unknown type shows the record's text.
    void fill(DoodleText& text, const DoodleAsset& asset) const;
    void fill(ScrollingText& box, const DoodleAsset& asset) const;

    /// Writes the value again, unless the text is animating or its type is not in lower case.
    void refresh(DoodleText& text) const;
    /// Refills a single-value box that has expired, and a ticker whose feed has been fetched anew.
    void refresh(ScrollingText& box) const;

private:
    std::optional<QString> valueOf(const QString& type, const QString& format) const;

    const Clock& clock;
    FeedSource feeds;
    const Properties& properties;
};

} // namespace signage
