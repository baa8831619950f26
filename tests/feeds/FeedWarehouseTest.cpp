/*
 * Runs a FeedWarehouse against a simulated clock, network and database, so that hours of
 * refreshing pass at once. Each test sets the network's answers, starts the warehouse, registers
 * feeds or a need for weather, and advances the clock. It then reads back texts, expiry times and
 * the requests that were sent. The exact seconds matter, because the checks sit just before and
 * just after the moment something is due.
 */
#include "feeds/FeedWarehouse.h"

#include "support/StoreFixture.h"

namespace signage {
namespace {

using namespace testing;

// The story is inserted unescaped, so it has to be well-formed XML content itself.
QByteArray feedOf(const QByteArray& story) {
    return "<rss><channel><item><title>" + story + "</title></item></channel></rss>";
}

struct FeedWarehouseTest : StoreFixture {
    // This body runs after feeds has been constructed, so the delay counts only because feeds
    // reads it from properties later.
    FeedWarehouseTest() { properties.feedRefreshDelay = 10; }

    void needWeather() { insertRow(connection, "media", {{"feedType", "time-temp"}}); }

    // The step is the target minus the present time, so targets have to be given in rising order.
    void advanceTo(const LocalTime& time) { clock.advance(fromLocal(time) - clock.now()); }

    // Gives one entry for each weather request, oldest first, with its categories still joined by
    // commas.
    QStringList askedCategories() {
        QStringList asked;
        for (const SentRequest& request : network.sent("/getWeather.php"))
            asked << request.form["categories"];
        return asked;
    }

    std::vector<int> reloads;
    FeedWarehouse feeds{platform, log, properties, connection,
                        [this](int feedID) { reloads.push_back(feedID); }};
};

TEST_F(FeedWarehouseTest, FeedsAreFetchedOneAtATimeAndAFailureKeepsThePreviousText) {
    network.on("/one", {.body = feedOf("first"), .delay = 15s});
    network.on("/two", {feedOf("second")});
    feeds.startupWeatherWarehouse("0", "5mi");
    feeds.createNewRSSFeed(1, "http://news.test/one");
    feeds.createNewRSSFeed(2, "http://news.test/two");
    clock.advance(26s);
    EXPECT_EQ(feeds.getRSSFeedData(1), "first");
    // The first fetch starts after 10 s and takes 15 s, so it ended at 25 s, one second ago. The
    // second feed answers without delay and would be loaded by now had it not waited for the
    // first.
    EXPECT_EQ(feeds.getRSSFeedExpiration(1), clock.now() - 1s + 10min);
    EXPECT_EQ(feeds.getRSSFeedData(2), "Loading...");
    clock.advance(5s);
    EXPECT_EQ(feeds.getRSSFeedData(2), "second");

    // The second answer is well-formed, but its story alone has 8 << 20 = 8,388,608 letters. A
    // failure keeps the old text, so the changed expiry is the sign that a fetch has ended. The
    // next try is due after 2 minutes instead of 10.
    for (const QByteArray& broken : {QByteArray("<html>"), feedOf(QByteArray(8 << 20, 'x'))}) {
        network.on("/two", {broken});
        const auto before = feeds.getRSSFeedExpiration(2);
        ASSERT_TRUE(
            clock.advanceUntil([&] { return feeds.getRSSFeedExpiration(2) != before; }, 1h));
        EXPECT_EQ(feeds.getRSSFeedExpiration(2), clock.now() + 2min);
        EXPECT_EQ(feeds.getRSSFeedData(2), "second");
    }
}

TEST_F(FeedWarehouseTest, AFeedInAnUnknownEncodingIsReadAsUtf8AndSaysSo) {
    network.on("/odd", {"<?xml version='1.0' encoding='x-private'?>" + feedOf("Café")});
    feeds.startupWeatherWarehouse("0", "5mi");
    feeds.createNewRSSFeed(1, "http://news.test/odd");
    clock.advance(11s);
    EXPECT_EQ(feeds.getRSSFeedData(1), "Café");
    // Exactly one line may mention the encoding.
    EXPECT_THAT(stderrLines.filter("x-private"),
                ElementsAre("The feed http://news.test/odd is read as UTF-8: its encoding "
                            "x-private is unknown"));
}

TEST_F(FeedWarehouseTest, UnknownFeedsAreAskedForAndLocalFilesAreNeverRead) {
    EXPECT_EQ(feeds.getRSSFeedData(-1), "Unable To Load Feed...");
    EXPECT_EQ(feeds.getRSSFeedData(9), "Unable To Load Feed...");
    // The negative number gets the same text as the unknown 9 but causes no reload.
    EXPECT_THAT(reloads, ElementsAre(9));

    feeds.startupWeatherWarehouse("0", "5mi");
    needWeather();
    feeds.createNewRSSFeed(9, "file://" + folder.write("feed.xml", feedOf("private")));
    // The file exists and holds a valid feed, so "Loading..." shows that it was not read. With "0"
    // as the location, the hour also passes without a weather request, although a media row needs
    // one.
    clock.advance(1h);
    EXPECT_EQ(feeds.getRSSFeedData(9), "Loading...");
    EXPECT_THAT(network.sent(), IsEmpty());
}

TEST_F(FeedWarehouseTest, WeatherIsAskedForWhileNeededRenewedWhenDueAndDroppedWhenStale) {
    network.on("/getWeather.php", {R"(<data>
        <observation><tempF>0</tempF><windMPH>7.50</windMPH><windDir>05</windDir><weather/></observation>
        <forecasts>
          <forecast><dateTimeISO>2024-06-03T07:00:00</dateTimeISO><pop>1</pop></forecast>
          <forecast><dateTimeISO>2024-06-03T11:00-04:00</dateTimeISO><pop>40</pop></forecast>
          <forecast><dateTimeISO>2024-06-04T15:00:00.5Z</dateTimeISO><pop>80</pop></forecast>
        </forecasts></data>)"});
    feeds.startupWeatherWarehouse("02139", "5mi");
    // No media row needs weather yet. The single entry checked below proves that these five
    // minutes brought no request.
    clock.advance(5min);
    needWeather();
    clock.advance(109s);
    EXPECT_EQ(feeds.getCurrentTempF(), "NONE");
    clock.advance(2s);
    ASSERT_THAT(askedCategories(), ElementsAre("observation,forecasts"));
    EXPECT_EQ(network.sent().front().form["location"], "02139");
    EXPECT_EQ(network.sent().front().form["weatherKey"], "weather-secret");
    // A temperature of zero is a value and must not be taken for a missing one. Names are found in
    // either case, 7.50 loses its trailing zero, "05" stays as it is, and an empty element counts
    // as no value.
    EXPECT_EQ(feeds.getCurrentTempF(), "0");
    EXPECT_EQ(feeds.findValue("OTEMPF"), "0°F");
    EXPECT_EQ(feeds.findValue("owindMPH"), "7.5 MPH");
    EXPECT_EQ(feeds.findValue("owindDir"), "05");
    EXPECT_FALSE(feeds.findValue("oweather"));
    EXPECT_FALSE(feeds.findValue("PRECIPITATION"));

    // From here on the answers hold an unreadable temperature and no forecasts. The old reading
    // outlives the failed renewal at first, but is gone by 11:00.
    network.on("/getWeather.php", {"<data><observation><tempF>warm</tempF></observation></data>"});
    advanceTo({2024, 6, 3, 10, 11, 50});
    EXPECT_THAT(askedCategories(), SizeIs(1));
    advanceTo({2024, 6, 3, 10, 20, 50});
    EXPECT_EQ(askedCategories().last(), "observation");
    EXPECT_EQ(feeds.getCurrentTempF(), "0");
    advanceTo({2024, 6, 3, 11});
    EXPECT_EQ(feeds.getCurrentTempF(), "NONE");
    EXPECT_EQ(feeds.findValue("fpop"), "40%");

    advanceTo({2024, 6, 4, 11, 14});
    EXPECT_EQ(askedCategories().last(), "observation,forecasts");
    // This still comes from the first answer, whose last forecast is for 15:00 UTC on this day. By
    // 18:13 it has been dropped as well.
    EXPECT_EQ(feeds.findValue("PRECIPITATION"), "80");
    advanceTo({2024, 6, 4, 18, 13});
    EXPECT_FALSE(feeds.findValue("PRECIPITATION"));
}

} // namespace
} // namespace signage
