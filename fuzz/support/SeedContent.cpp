/*
 * Builds one fixed set of content in memory, the same on each call. seedDoodle makes a layered
 * medium, and seedContent schedules it beside a picture, then adds a display row and small records
 * for alerts, conditions, brightness, weather and feeds. Some records meet only through equal
 * values, such as a feed's path, so a change on one side has to be repeated on the other.
 */
#include "fuzz/support/SeedContent.h"

#include "support/Pictures.h"

namespace signage {

namespace {

// Sizes the display row, the doodle and its background alike, so that the three agree.
constexpr QSize displaySize(160, 90);

// The image and the first text between them use Delay, First, Middle and Last animations; the
// other layers have none. The fixed text holds an apostrophe and angle brackets, which have a
// meaning in markup.
standin::Media seedDoodle() {
    using enum standin::Animation::Category;
    // Ends at 130 across and 40 down, inside the 160 by 90 display. All layers but the background
    // share it, so they overlap.
    const QRect box(10, 10, 120, 30);
    standin::Media media = standin::doodle(
        1,
        {{.type = "background",
          .box = {{}, displaySize},
          .fields = {{"backgroundColor", 0x102030}}},
         {.type = "image",
          .box = box,
          .file = {"logo.png", imageBytes(0xFF0000)},
          .animations = {{"delay", Delay, 0.2}, {"blurin", First, 0.4}, {"jiggle4", Last, 0.4}}},
         {.type = "text",
          .box = box,
          .text = "It's <on>",
          .fields = {{"fontSize", 16}, {"outlineSize", 2}, {"outlineColor", 0xFF}, {"bold", 1}},
          .animations = {{"typewriter", First, 0.5}, {"lightbar", Middle, 0.5}}},
         {.type = "text",
          .box = box,
          .fields = {{"fontSize", 16},
                     {"dynamicText", 1},
                     {"dynamicTextType", "time"},
                     {"dynamicFormat", "L:NN A"}}},
         {.type = "CustomFeed",
          .box = box,
          .fields = {{"fontSize", 16},
                     {"feedID", 1},
                     {"value", "/feeds/news.xml"},
                     {"scrolling", 1},
                     {"scrollSpeed", 5}}},
         {.type = "generalFeed", .box = box, .fields = {{"fontSize", 16}, {"value", "otempF"}}}},
        1);
    media.size = displaySize;
    return media;
}

} // namespace

standin::Content seedContent() {
    standin::Content content;
    content.display.insert({{"displayWidth", displaySize.width()},
                            {"displayHeight", displaySize.height()},
                            {"scheduleType", "kav"},
                            {"ipawsEnabled", true},
                            {"ipawsDelay", 3},
                            {"ipawsHFontSize", 16},
                            {"endorsement", 1},
                            {"endorsementDelay", 120},
                            {"endorsementHourly", 0},
                            {"endorsementPlayLength", 1},
                            {"scheduleCatchUp", 1},
                            {"maxCatchUpPercent", 10},
                            {"feedRefreshDelay", 5},
                            {"throttleMultiplier", 1},
                            {"maxAntiAliasingFontSize", 48},
                            {"antiAliasingAmount", 10},
                            {"fontSharpness", 10},
                            {"rotation", 0}});

    // The same picture goes into both schedules, so its feed type is set before either receives
    // it.
    standin::Media picture = standin::image(2, imageBytes(0x00FF00), 1);
    picture.feedType = "time-temp";
    content.addSchedule({seedDoodle(), picture});
    // Narrowed after it was added, through the returned reference: the weekday, the sponsor mark
    // and the condition are things the first schedule does not set.
    standin::Schedule& conditional = content.addSchedule({picture});
    conditional.days = QStringList{"mon"};
    conditional.sponsor = true;
    conditional.package.conditions = {{1, "GT", "60"}};
    content.endorsements = {{3, {"thanks.png", imageBytes(0x0000FF)}}};

    content.transitoryPies = {{0, 60, 40, 0, "10:00:00", "12:00:00"}};
    // Carries the same 1 as the condition above, and its 72 lies above that condition's 60.
    content.conditionData = {{1, "temp", "72"}};
    content.alerts = {{1, "Boil water"}};
    content.brightness = {{"06:30", 100}, {"22:00", 40}};
    content.observation = {{"tempF", 71.5}, {"weather", "Sunny"}, {"windMPH", 4}};
    content.forecasts = {{{"dateTimeISO", "2024-06-03T07:00:00-04:00"}, {"maxTempF", 80}}};
    // The key repeats the value of the doodle's CustomFeed layer. Keep the two equal, or that
    // layer's path has no document here.
    content.feeds["/feeds/news.xml"] =
        "<rss><channel><item><title>News</title></item></channel></rss>";
    return content;
}

} // namespace signage
