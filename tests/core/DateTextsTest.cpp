#include "core/DateTimeFormatter.h"
#include "core/TimeZoneUtil.h"
#include "support/Printers.h"
#include "support/TimeZone.h"

#include <gmock/gmock.h>

namespace signage {
namespace {

using namespace DateTimeFormatter;

TEST(DateTexts, AreWrittenInLocalTimeAcrossZonesAndClockChanges) {
    struct Case {
        const char* zone;
        LocalTime utc;
        const char* server;
        const char* database;
        const char* longText;
    };
    const Case cases[] = {
        {"UTC",
         {2017, 1, 1},
         "2017/1/1 0:0:0",
         "2017-01-01 00:00:00",
         "Sun Jan 1 00:00:00 GMT+0000 2017"},
        {"America/New_York",
         {2024, 11, 3, 5, 5, 7},
         "2024/11/3 1:5:7",
         "2024-11-03 01:05:07",
         "Sun Nov 3 01:05:07 GMT-0400 2024"},
        {"America/New_York",
         {2024, 11, 3, 6, 5, 7},
         "2024/11/3 1:5:7",
         "2024-11-03 01:05:07",
         "Sun Nov 3 01:05:07 GMT-0500 2024"},
        {"America/St_Johns",
         {2025, 1, 1, 3},
         "2024/12/31 23:30:0",
         "2024-12-31 23:30:00",
         "Tue Dec 31 23:30:00 GMT-0330 2024"},
        {"Asia/Kathmandu",
         {2024, 2, 28, 20},
         "2024/2/29 1:45:0",
         "2024-02-29 01:45:00",
         "Thu Feb 29 01:45:00 GMT+0545 2024"},
    };
    for (const Case& expected : cases) {
        const ScopedTimeZone zone(expected.zone);
        const Instant instant = fromUtc(expected.utc);
        EXPECT_EQ(getSQLDateTime(instant), expected.server);
        EXPECT_EQ(getSQLiteDateTime(instant), expected.database);
        EXPECT_EQ(getLongDateText(instant), expected.longText);
        EXPECT_EQ(getSQLiteDateTime(*parseSQLDateTimeToDate(expected.database)), expected.database);
    }
}

TEST(DateTexts, ParsersCarryOverAndRefuseOtherShapes) {
    EXPECT_EQ(parseSQLDateTimeToDate("2017-03-5 09:05:07"), fromUtc({2017, 3, 5, 14, 5, 7}));
    EXPECT_EQ(parseSQLDateTimeToDate("2017-04-31 24:00:00"), fromUtc({2017, 5, 2, 4}));
    for (const char* text : {"", "2017-3-05 09:05:07", "17-03-05 09:05:07", "2017-03-05 9:05:07",
                             "2017-03-05T09:05:07", "2017-03-05  09:05:07", "2017-ab-01 10:00:00"})
        EXPECT_FALSE(parseSQLDateTimeToDate(text)) << text;

    EXPECT_EQ(parseLocalDateToDateTime("2017-03-05"), fromUtc({2017, 3, 5, 5}));
    EXPECT_FALSE(parseLocalDateToDateTime("2017-3-05"));

    const std::pair<const char*, int> times[] = {
        {"08:30:15", 30615}, {"8:5:1", 29101}, {"24:x:00", 86400}, {"08:30", 0}, {"", 0}};
    for (const auto& [text, seconds] : times)
        EXPECT_EQ(parseSQLTimetoInt(text), seconds) << text;

    const Instant shortDay = fromLocal({2024, 3, 10, 0, 30, 0, 250});
    EXPECT_EQ(getComparibleTimeFromTimeString(shortDay, "24:00:00"),
              fromUtc({2024, 3, 11, 4, 0, 0, 250}));
    EXPECT_FALSE(getComparibleTimeFromTimeString(shortDay, "9:00:00"));
}

TEST(TimeZoneNames, AreTheOnesTheServerKnows) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"America/New_York", "EDT", "EDT"},
        {"America/Anchorage", "ASDT", "ASDT"},
        {"America/Phoenix", "MDT", "MDT"},
        {"Europe/London", "GMT", "BST"},
        {"Europe/Berlin", "GMT", "GMT+0200"},
        {"Pacific/Honolulu", "GMT", "GMT"},
        {"America/St_Johns", "GMT-02.500", "GMT-02.500"},
    };
    for (const auto& [name, january, july] : cases) {
        const ScopedTimeZone zone(name);
        EXPECT_EQ(TimeZoneUtil::getTimeZone(fromUtc({2024, 1, 15})), january) << name;
        EXPECT_EQ(TimeZoneUtil::getTimeZone(fromUtc({2024, 7, 15})), july) << name;
    }
}

} // namespace
} // namespace signage
