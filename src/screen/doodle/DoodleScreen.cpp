/*
 * Turns a list of asset records into a stack of visuals and sets them moving. Both show calls
 * first check the files, then stretch the layer from the design size to the display, collect the
 * objects in doodleAssets and end in start(), which prepares the timelines and plays them. That
 * list is kept in stacking order, and refreshing, clearing and the loading test all work from it.
 * The properties and the live values come from initializeCoreReferences, so it has to run before a
 * doodle is shown.
 */
#include "screen/doodle/DoodleScreen.h"

#include "core/ArrayUtil.h"
#include "core/Media.h"
#include "core/Properties.h"
#include "graphics/SolidRectangle.h"
#include "screen/doodle/AssetStyle.h"
#include "screen/doodle/DatePattern.h"
#include "screen/doodle/DoodleImage.h"
#include "screen/doodle/DoodleText.h"
#include "screen/doodle/DoodleVideo.h"
#include "screen/doodle/StaticObject.h"

#include <QFileInfo>

#include <algorithm>

namespace signage {

namespace {

/// Whether an object on the layer can serve the next play of `asset` as it is. What plays only
/// once, a timeline or a video that does not loop, cannot; nor can a single-value box, which reads
/// a custom feed only when it is built.
bool canStay(const ActiveAsset& active, const DoodleAsset& asset) {
    // Only a videoRepeats of exactly 1 counts as looping here, so a video with 0 or 2 is built
    // anew.
    const bool playsOnce = asset.timelinePlayLength > 0 || !asset.animations.empty() ||
                           (kindOf(asset) == AssetKind::Video && asset.videoRepeats != 1);
    // The stored record went through asBuilt in build(), so the new one must take the same form
    // before the two can be compared.
    return !playsOnce && !active.isMissing() && !active.as<StaticObject>() &&
           !ArrayUtil::isDifferentArrays({active.doodleAsset}, {asBuilt(asset)});
}

} // namespace

DoodleScreen::DoodleScreen(const GraphicsContext& context, Random& random, Visual* parent)
    : Group(parent), context(context), random(random), frames(context.clock), calcBox(context) {}

void DoodleScreen::initializeCoreReferences(FeedSource feedSource, Properties& properties) {
    playerProperties = &properties;
    liveValues.emplace(context.clock, std::move(feedSource), properties);
}

void DoodleScreen::setDimensions(int width, int height) {
    setSize(width, height);
}

std::unique_ptr<AnimationHandler> DoodleScreen::showDoodle(const std::vector<DoodleAsset>& assets,
                                                           const Media& media,
                                                           std::function<void()> onComplete,
                                                           bool reuse) {
    if (!canShow(assets))
        return refuse();
    stretchToDisplay(media);
    for (const DoodleAsset& asset : assets) {
        if (isDrawn(asset) && (!reuse || asset.timelinePlayLength.get() == 0))
            doodleAssets.push_back(build(asset, media));
    }
    return start(std::move(onComplete));
}

std::unique_ptr<AnimationHandler>
DoodleScreen::showDoodleAgain(const std::vector<DoodleAsset>& assets, const Media& media,
                              std::function<void()> onComplete) {
    if (!canShow(assets)) {
        clearDoodleScreen();
        return refuse();
    }
    stretchToDisplay(media);
    // The old objects move to a local list, so that doodleAssets starts empty and is filled in the
    // order of the records.
    std::vector<ActiveAsset> previous = std::exchange(doodleAssets, {});
    for (const DoodleAsset& asset : assets) {
        if (!isDrawn(asset))
            continue;
        const auto kept = std::ranges::find_if(
            previous, [&](const ActiveAsset& active) { return canStay(active, asset); });
        if (kept == previous.end()) {
            doodleAssets.push_back(build(asset, media));
            continue;
        }
        // A background takes its size from the media and not from its record, so an equal record
        // can still need a new size.
        if (kindOf(asset) == AssetKind::Background)
            kept->objectOnScreen->setSize(designSizeOf(media));
        doodleAssets.push_back(std::move(*kept));
        // A kept object leaves the list at once, so it cannot serve twice: of two identical
        // tickers, the first record takes one and the second record the other.
        previous.erase(kept);
    }
    for (ActiveAsset& active : previous)
        active.destroy();
    // Objects built just now were added after the kept ones, so the stacking has to be put right.
    // Going down from the top, each object is placed under its upper neighbour: with three assets,
    // 1 goes under 2 and then 0 under 1.
    for (int above = getNumberOfDoodleAssets() - 1; above > 0; --above)
        doodleAssets[above - 1].visualContainer().stackBefore(
            &doodleAssets[above].visualContainer());
    return start(std::move(onComplete));
}

void DoodleScreen::clearDoodleScreen() {
    if (playerProperties)
        playerProperties->doodleScreenRefreshCount = playerProperties->doodleScreenRefreshCount + 1;
    for (ActiveAsset& active : doodleAssets)
        active.destroy();
    doodleAssets.clear();
    setStretch(1, 1);
}

void DoodleScreen::refreshDoodleScreen() {
    for (const ActiveAsset& active : doodleAssets) {
        if (!active.updateInLoop)
            continue;
        // A live asset that is not a DoodleText has to be a ScrollingText, since the result of
        // that cast is used without a test. A further live kind would need its own branch.
        if (auto* text = active.as<DoodleText>())
            liveValues->refresh(*text);
        else
            liveValues->refresh(*active.as<ScrollingText>());
    }
}

void DoodleScreen::destroyDoodleAsset(int position) {
    if (position < 0 || position >= getNumberOfDoodleAssets())
        return;
    doodleAssets[position].destroy();
    doodleAssets.erase(doodleAssets.begin() + position);
}

QSizeF DoodleScreen::getMaxDynamicTextSize(const DoodleText& text) const {
    // A temperature has no pattern to widen, because its format holds the unit, so a fixed wide
    // sample stands in for it.
    const QString sample =
        text.dynamicTextType == u"temp" ? "000WW" : wideSampleOf(text.dynamicTextFormat);
    return calcBox.measure(sample, text.format()) +
           2 * QSizeF(TextField::margin, TextField::margin);
}

bool DoodleScreen::loading() const {
    return std::ranges::any_of(doodleAssets, &ActiveAsset::isLoading);
}

bool DoodleScreen::canShow(const std::vector<DoodleAsset>& assets) const {
    return !assets.empty() && std::ranges::all_of(assets, [this](const DoodleAsset& asset) {
        const AssetKind kind = kindOf(asset);
        if (kind != AssetKind::Image && kind != AssetKind::Video)
            return true;
        return QFileInfo(playerProperties->getNewFileLocation(textOf(asset.androidFileLocation)))
            .isFile();
    });
}

// An empty list of assets also raises missingMedia, because both show calls come here whenever
// canShow is false.
std::unique_ptr<AnimationHandler> DoodleScreen::refuse() {
    playerProperties->missingMedia = true;
    auto handler = std::make_unique<AnimationHandler>(*playerProperties);
    handler->animatedDoodleComplete = true;
    return handler;
}

// Each side falls back on its own: media of 1920 by 0 on a layer of 1280 by 720 gives 1920 by 720.
QSizeF DoodleScreen::designSizeOf(const Media& media) const {
    return {media.width > 0 ? media.width : width(), media.height > 0 ? media.height : height()};
}

void DoodleScreen::stretchToDisplay(const Media& media) {
    // A design width of 1920 on a display width of 1280 gives a factor of two thirds. A side that
    // is not set keeps the factor 1, which also avoids a division by zero.
    setStretch(media.width > 0 ? width() / media.width : 1,
               media.height > 0 ? height() / media.height : 1);
}

std::unique_ptr<AnimationHandler> DoodleScreen::start(std::function<void()> onComplete) {
    const AnimationBuilder builder(static_cast<int>(width()), random);
    std::vector<std::shared_ptr<Timeline>> masterTimelines;
    for (const ActiveAsset& active : doodleAssets) {
        if (auto* object = active.as<IAnimates>())
            masterTimelines.push_back(object->prepareAnimation(builder));
    }

    // The handler receives the complete set of timelines before the first of them plays, which is
    // why preparing and playing are two separate loops.
    auto handler = std::make_unique<AnimationHandler>(*playerProperties);
    handler->prepareHandler(masterTimelines, std::move(onComplete));
    for (const ActiveAsset& active : doodleAssets) {
        if (auto* object = active.as<IAnimates>())
            object->animate(frames);
    }
    return handler;
}

ActiveAsset DoodleScreen::build(const DoodleAsset& record, const Media& media) {
    const AssetKind kind = kindOf(record);
    ActiveAsset active{.doodleAsset = asBuilt(record), .updateInLoop = isLive(kind)};
    if (kind == AssetKind::LiveText || kind == AssetKind::PlainText) {
        active.textHolder = std::make_unique<Group>(this);
        active.objectOnScreen = buildText(active.doodleAsset, *active.textHolder);
    } else {
        active.objectOnScreen = buildObject(active.doodleAsset, media);
    }
    return active;
}

std::unique_ptr<Visual> DoodleScreen::buildText(const DoodleAsset& asset, Visual& holder) {
    auto text =
        std::make_unique<DoodleText>(context, asset, playerProperties->fontSharpness, &holder);
    if (kindOf(asset) == AssetKind::PlainText) {
        text->setText(textOf(asset.text));
        return text;
    }
    liveValues->fill(*text, asset);
    // The fill above must come first, because the sample is chosen by the type and format it
    // stores in the text. With bounds at 100, 400 wide, and a sample 300 wide, the text starts at
    // 150.
    const double centred =
        asset.boundsX + (asset.boundsWidth - getMaxDynamicTextSize(*text).width()) / 2;
    // A bound that is not set makes the sum NaN, and the text then keeps the x from its
    // constructor.
    if (!std::isnan(centred))
        text->setX(centred);
    return text;
}

std::unique_ptr<Visual> DoodleScreen::buildObject(const DoodleAsset& asset, const Media& media) {
    const auto file = [&] {
        return playerProperties->getNewFileLocation(textOf(asset.mediaFileLocation));
    };
    // The objects keep this call-back in their subscriptions and run it after this method has
    // returned, so it captures only the layer. The other two lambdas capture by reference and are
    // used up before the return.
    const auto settled = [this] {
        if (!loading())
            loaded();
    };
    const auto filled = [&](auto box) {
        liveValues->fill(*box, asset);
        return box;
    };

    switch (kindOf(asset)) {
    case AssetKind::Image:
        return std::make_unique<DoodleImage>(context, asset, file(), this, settled);
    case AssetKind::Video:
        return std::make_unique<DoodleVideo>(context, asset, file(), this, settled);
    case AssetKind::Background: {
        // The mask keeps the lower 24 bits, so that 0xFF336699 becomes 0x336699.
        auto background = std::make_unique<SolidRectangle>(asset.backgroundColor & 0xFFFFFF, this);
        background->setSize(designSizeOf(media));
        return background;
    }
    case AssetKind::Ticker:
        return filled(std::make_unique<ScrollingText>(context, this));
    default:
        return filled(std::make_unique<StaticObject>(context, this));
    }
}

} // namespace signage
