/*
 * Looks up what a live text or feed box has to show at the moment and writes it there. The fill
 * methods supply the first value while an object is being built, and the refresh methods are
 * called again and again by the screen. The store is asked for anew in each call, so it may turn
 * up after the objects were built.
 */
#include "screen/doodle/LiveValues.h"

#include "feeds/FeedWarehouse.h"
#include "screen/doodle/AssetStyle.h"
#include "screen/doodle/DatePattern.h"
#include "screen/doodle/DoodleText.h"
#include "screen/doodle/StaticObject.h"
#include "screen/doodle/TemperatureText.h"

namespace signage {

namespace {

// These lives apply to single-value boxes. An empty value cancels them, because the box then dates
// itself to the present.
constexpr Millis firstValueLife = 10min;
constexpr Millis laterValueLife = 1min;

} // namespace

void LiveValues::fill(DoodleText& text, const DoodleAsset& asset) const {
    text.dynamicTextType = textOf(asset.dynamicTextType);
    text.dynamicTextFormat = textOf(asset.dynamicFormat);
    text.setText(valueOf(text.dynamicTextType.toLower(), text.dynamicTextFormat)
                     .value_or(asset.text.value_or("")));
}

void LiveValues::fill(ScrollingText& box, const DoodleAsset& asset) const {
    FeedWarehouse* store = feeds();
    if (!store) {
        // Without an expiry the box is due at once, so a later refresh fills it when a store
        // exists.
        box.createNew(asset, {}, std::nullopt);
    } else if (kindOf(asset) == AssetKind::GeneralFeed) {
        box.createNew(asset, store->findValue(textOf(asset.value)).value_or(""),
                      clock.now() + firstValueLife);
    } else {
        // Asking for the text registers an unknown feed, which only then has an expiry.
        const QString text = store->getRSSFeedData(asset.feedID);
        box.createNew(asset, text, store->getRSSFeedExpiration(asset.feedID));
    }
}

void LiveValues::refresh(DoodleText& text) const {
    if (text.animating())
        return;
    // An unknown type gives no value, so the record's text set by fill stays.
    if (const auto value = valueOf(text.dynamicTextType, text.dynamicTextFormat))
        text.setText(*value);
}

void LiveValues::refresh(ScrollingText& box) const {
    FeedWarehouse* store = feeds();
    if (!store)
        return;
    if (dynamic_cast<StaticObject*>(&box)) {
        if (!box.isExpired())
            return;
        box.removeAllData();
        box.refreshWithNewData(store->findValue(box.sourceValue).value_or(""),
                               clock.now() + laterValueLife);
    } else if (const auto expiry = store->getRSSFeedExpiration(box.sourceID);
               !expiry || *expiry > box.dataExpiration) {
        box.removeAllData();
        const QString text = store->getRSSFeedData(box.sourceID);
        box.refreshWithNewData(text, store->getRSSFeedExpiration(box.sourceID));
    }
}

std::optional<QString> LiveValues::valueOf(const QString& type, const QString& format) const {
    if (type == u"time" || type == u"date")
        return formatDoodleDate(format, toLocal(clock.now()));
    if (type != u"temp")
        return std::nullopt;
    FeedWarehouse* store = feeds();
    return doodleTemperatureText(format, store ? store->getCurrentTempF() : QString(), properties);
}

} // namespace signage
