/*
 * Composes the two animated doodles out of layers of text, artwork, live values and a news ticker.
 * Small builders turn a box, a style and a list of timed steps into a `DoodleAsset`, and each
 * doodle lists its assets from the bottom layer up. The layout is in `demoSize` pixels, and
 * artwork is drawn at the size of its box. Delays at the head of the steps stagger the entrances,
 * so moving one layer in time may call for moving its neighbours.
 */
#include "demo/DoodleArt.h"
#include "demo/SampleArt.h"
#include "demo/SampleContent.h"

namespace signage::standin {

namespace {

constexpr QRgb white = 0xffffff;
constexpr QRgb mist = 0xb9c2e6;
constexpr QRgb mint = 0x5fe0c5;
constexpr QRgb coral = 0xff8a9a;

using Steps = std::vector<std::pair<const char*, double>>;

/// Effects with their lengths, one after another; a "delay" in front hides the layer until then.
std::vector<Animation> timeline(const Steps& steps) {
    // Only a "delay" in first place gets the category `Delay`; one further on would count as
    // `Middle`, like any effect. {"delay", 1.4}, {"fallinfromtop", 1.1} thus becomes a `Delay` of
    // 1.4 seconds and a `Middle` of 1.1. No steps give no animations.
    std::vector<Animation> animations;
    for (const auto& [identifier, seconds] : steps) {
        // The `QByteArray` makes this a comparison of text; two plain `const char*` would compare
        // addresses.
        const bool opening = animations.empty() && QByteArray(identifier) == "delay";
        animations.push_back({identifier, opening ? Animation::Delay : Animation::Middle, seconds});
    }
    return animations;
}

// `more` holds extra fields such as bold or an outline, and stays empty when left out.
struct Style {
    const char* family;
    int size;
    QRgb colour;
    Fields more;
};

DoodleAsset styled(const char* type, const QRect& box, const Style& style, const Fields& own) {
    Fields fields{
        {"fontFamily", style.family}, {"fontSize", style.size}, {"fontColor", style.colour}};
    // Later inserts win: a field in `own` overrides the same one in the style's `more`, which
    // overrides the three common ones.
    fields.insert(style.more);
    fields.insert(own);
    return {.type = type, .box = box, .fields = fields};
}

DoodleAsset text(QPoint corner, const QString& words, const Style& style, const Steps& steps = {}) {
    // The size is left invalid, so only the corner places the text.
    DoodleAsset asset = styled("text", {corner, QSize()}, style, {});
    asset.text = words;
    asset.animations = timeline(steps);
    return asset;
}

/// It is centred in `box`. It has no steps, which would freeze its value.
DoodleAsset liveText(const QRect& box, const char* type, const char* format, const Style& style) {
    return styled("text", box, style,
                  {{"dynamicText", 1}, {"dynamicTextType", type}, {"dynamicFormat", format}});
}

// Both doodles use the same feed ID and path, so the feed that the first one requests is the one
// the second shows. The leading "/" of the path has it turned into an address on this server.
DoodleAsset newsTicker(const QRect& box) {
    return styled("CustomFeed", box, {"arial", 28, white},
                  {{"feedID", 1}, {"value", newsFeedPath}, {"scrolling", 1}, {"scrollSpeed", 5}});
}

DoodleAsset artwork(const QRect& box, const File& file, const Steps& steps = {}) {
    return {.type = "image", .box = box, .file = file, .animations = timeline(steps)};
}

} // namespace

// Rays, cone and scoops share the centre line x = 930, for instance 840 + 180 / 2 for the cone and
// 820 + 220 / 2 for the pistachio scoop. Keep to it when resizing one of them.
Media iceCreamDoodle(int id) {
    constexpr QRgb raspberry = 0xf2456d;
    const QRect rays(560, -10, 740, 740);
    const QRect cone(840, 420, 180, 260);
    const QRect badge(1050, 400, 180, 180);
    // Scoops start 0.6 seconds apart but take 1.1 to fall, so the next is on its way before the
    // last has landed. The first lands at 2.5 seconds, after the cone has arrived at 1.6, and the
    // third at 3.7, just before the badge sets off at 4. Their boxes overlap by about 50 pixels,
    // and a later scoop lies in front of an earlier one.
    const auto falling = [](const char* name, const QRect& box, QRgb flavour, double after) {
        return artwork(box, {name, scoop(box.size(), flavour)},
                       {{"delay", after}, {"fallinfromtop", 1.1}});
    };
    const Fields outlined{{"outlineSize", 13}, {"outlineColor", navy}};
    const Fields byWord{{"textSplitType", "word"}, {"bold", 1}};

    return doodle(
        id,
        {
            {.type = "background", .fields = {{"backgroundColor", raspberry}}},
            artwork(rays, {"rays.png", sunburst(rays.width())}, {{"spinclockwise", 30}}),
            artwork(cone, {"cone.png", waffleCone(cone.size())}, {{"skewinfromright", 1.6}}),
            falling("pistachio.png", {820, 290, 220, 176}, 0x8fdcae, 1.4),
            falling("chocolate.png", {830, 184, 200, 160}, 0x8a5138, 2),
            falling("vanilla.png", {841, 88, 178, 142}, 0xffe9c2, 2.6),
            artwork(badge, {"price.png", priceBadge(badge.width(), "$3")},
                    {{"delay", 4}, {"zoombouncefromright", 1.5}, {"hold", 1}, {"jiggle4", 1}}),
            text({84, 96}, "Made on the quay", {"lucidacalligraphy", 60, white},
                 {{"blurinfromhidden", 1.2}}),
            text({84, 204}, "TRIPLE", {"broadway", 148, white, outlined},
                 {{"delay", 0.4}, {"scaleandspintext", 1.8}}),
            text({84, 354}, "SCOOP", {"broadway", 148, amber, outlined},
                 {{"delay", 1.6}, {"typewriter", 1.8}, {"hold", 2}, {"lightbar", 1.5}}),
            text({88, 540}, "Twelve flavours, churned daily.\nFind us at Pier 4.",
                 {"arial", 36, white, byWord}, {{"delay", 3}, {"fadeinbysplittype", 1.8}}),
            // Out of sight: a player fetches a new feed only once a doodle has asked for it.
            newsTicker({0, demoSize.height(), 100, 40}),
        },
        11);
}

// The video is the lowest layer and shows through the window of the backdrop above it. Both take
// their place from `window`, so they stay aligned if it moves.
Media noticeBoardDoodle(int id) {
    const QRect window(624, 136, 600, 340);
    const QRect tickerLabel(0, 656, 152, 64);
    const QRect sun(866, 42, 56, 56);
    const QSize cardSize(376, 108);
    // Columns 0 to 2 start at x = 56, 452 and 848, which leaves gaps of 20 pixels. The last card
    // ends at 1224, level with the right edge of the video window. The cards appear after 1.6, 2
    // and 2.4 seconds, and the column number keeps their file names apart.
    const auto card = [&](int column, const QByteArray& face) {
        return artwork({{56 + 396 * column, 512}, cardSize},
                       {QString("event%1.png").arg(column), face},
                       {{"delay", 1.6 + 0.4 * column}, {"blurinfromhidden", 1}});
    };
    const Fields bold{{"bold", 1}};
    const Fields byWord{{"textSplitType", "word"}, {"italic", 1}};

    // The steps fit into the 16 seconds of play. The longest timeline, that of "Regatta", adds up
    // to 0.8 + 1.4 + 3 + 1.5 + 4 + 1.5 = 12.2 seconds. The ticker takes the 1128 pixels to the
    // right of its label.
    return doodle(
        id,
        {
            {.type = "video", .box = window, .file = {"regatta.mp4", sailingVideo(window.size())}},
            artwork({{}, demoSize}, {"board.png", boardBackdrop(window, tickerLabel)}),
            text({54, 54}, "HARBOUR SQUARE", {"broadway", 32, white}),
            liveText({564, 57, 320, 30}, "date", "EEEE, MMMM D", {"arial", 22, mist}),
            artwork(sun, {"sun.png", sunIcon(sun.width())}, {{"spinclockwise", 16}}),
            liveText({934, 46, 160, 50}, "temp", "F", {"arial", 40, white}),
            liveText({1064, 46, 180, 50}, "time", "JJ:NN:SS", {"arial", 40, white, bold}),
            text({54, 140}, "THIS WEEKEND", {"arial", 24, mint, bold}, {{"fadeinfromleft", 0.6}}),
            text({50, 178}, "Sunset", {"broadway", 116, white},
                 {{"delay", 0.2}, {"scaleandspintext", 1.4}}),
            text({50, 288}, "Regatta", {"broadway", 116, amber},
                 {{"delay", 0.8},
                  {"scaleandspintext", 1.4},
                  {"hold", 3},
                  {"lightbar", 1.5},
                  {"hold", 4},
                  {"lightbar", 1.5}}),
            text({54, 440}, "Forty boats, two days, one harbour.", {"georgia", 30, mist, byWord},
                 {{"delay", 1.6}, {"fadeinbysplittype", 1.6}}),
            card(0, eventCard(cardSize, mint, "SAT", "10:00", "Parade of sail",
                              "From the north pier")),
            card(1,
                 eventCard(cardSize, amber, "SAT", "19:30", "Night market", "All along the quay")),
            card(2, eventCard(cardSize, coral, "SUN", "21:00", "Fireworks", "Over the lighthouse")),
            newsTicker({tickerLabel.width(), 670, demoSize.width() - tickerLabel.width(), 40}),
        },
        16);
}

} // namespace signage::standin
