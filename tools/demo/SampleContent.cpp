/*
 * Builds the content that the demo serves: a rotation of pictures, a video and two doodles,
 * together with a news feed, weather, brightness and a test alert. `sampleContent` starts from the
 * default `Content`, overrides some display settings and gives each item of the rotation a
 * schedule of its own. The weather helper also writes to the display settings, so it works on the
 * same `Content`.
 */
#include "demo/SampleContent.h"

#include "demo/SampleArt.h"

#include <QDateTime>

namespace signage::standin {

namespace {

constexpr int temperatureF = 68;

// Replaces the default file name and size. File names must differ across the whole rotation,
// assets of doodles included, because `findFile` returns the first match.
Media named(const QString& fileName, Media media, const QString& overlay = "null") {
    media.file.name = fileName;
    media.feedType = overlay;
    media.size = demoSize;
    return media;
}

// The IDs must differ as well: `placedMedia` keeps only the first media of an ID, and the file of
// a second one would not be found.
std::vector<Media> rotation() {
    constexpr int videoSeconds = 7;
    return {
        named("welcome.png", image(1, landscape(dawn, "Welcome", "This is signage-player"), 5)),
        named("ice-cream.png", iceCreamDoodle(20)),
        named("notice-board.png", noticeBoardDoodle(21)),
        named("concert.mp4",
              video(2, chimeVideo(videoSeconds, "Live on the quay", "Concerts every Friday at 8"),
                    videoSeconds)),
        named("clock.png", image(3, landscape(night), 4), "time"),
        named("hills.png",
              image(4, landscape(noon, "Take to the hills", "Guided walks all summer long"), 5)),
        named("temperature.png", image(5, landscape(dawn), 4), "temp"),
    };
}

QByteArray newsFeed() {
    QByteArray items;
    // XML itself does not define &eacute;, so outside a CDATA section it would make the feed
    // malformed. Inside, it reaches the reader as it stands.
    for (const char* story : {"The harbour ferry now runs every twenty minutes",
                              "Library opens its roof garden to everyone",
                              "Caf&eacute;s on the quay stay open late this weekend"})
        items += "<item><description><![CDATA[" + QByteArray(story) + "]]></description></item>";
    return "<rss version=\"2.0\"><channel><title>Town news</title>" + items + "</channel></rss>";
}

void addWeather(Content& content) {
    content.observation = {{"tempF", temperatureF}, {"tempC", 20},  {"weather", "Mostly sunny"},
                           {"humidity", 48},        {"windMPH", 7}, {"windDir", "SW"}};
    for (int day = 0; day < 7; ++day) {
        // Each forecast starts at local midnight, written in UTC; day 0 is today.
        const QDateTime start = QDate::currentDate().addDays(day).startOfDay().toUTC();
        content.forecasts.push_back({{"dateTimeISO", start.toString(Qt::ISODate)},
                                     {"weather", "Sunny spells"},
                                     {"maxTempF", 74},
                                     {"minTempF", 57},
                                     {"pop", 10}});
    }
    // A player first asks for the weather after about two minutes. Condition data gives it a
    // temperature to show from the start.
    content.display["demoConditions"] = 1;
    // The same 68 as in the observation, so the display does not jump when the real weather reply
    // arrives.
    content.conditionData = {{1, "temp", QString::number(temperatureF)}};
}

} // namespace

Content sampleContent() {
    Content content;
    // Inserting a map overwrites equal keys and keeps the others: the width changes from 1920 to
    // 1280, while the display ID stays 42.
    content.display.insert({{"displayAlias", "Harbour Square"},
                            {"displayWidth", demoSize.width()},
                            {"displayHeight", demoSize.height()},
                            {"feedFormats", "MM-dd-yyyy,HH:mm,F"},
                            // The poll tells what is playing, so it is frequent and never slows.
                            {"commandsDelay", 1},
                            {"throttleMultiplier", -1},
                            {"ipawsEnabled", true},
                            {"ipawsDelay", 1},
                            {"ipawsScrollMethod", 3}});
    // One schedule per item gives schedules 1 to 7 with packages 101 to 107, in playing order.
    for (const Media& media : rotation())
        content.addSchedule({media});
    // The keys run from "00:00" to "23:00", each at full brightness.
    for (int hour = 0; hour < 24; ++hour)
        content.brightness[QTime(hour, 0).toString("HH:mm")] = 100;
    content.alerts = {{1, "This is a test of the public warning system. No action is needed."}};
    // Feeds are looked up by their exact path, so this key must equal the `value` that the tickers
    // ask for.
    content.feeds[newsFeedPath] = newsFeed();
    addWeather(content);
    return content;
}

} // namespace signage::standin
