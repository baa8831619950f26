/*
 * Checks the text that a doodle shows for a date pattern and for a temperature. Both tests on
 * patterns feed tables of patterns to a function and compare the strings. The temperature test
 * sets the demo properties first, since they decide whether the passed value or the stored demo
 * value is written.
 */
#include "screen/doodle/DatePattern.h"
#include "screen/doodle/TemperatureText.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

// Letters differ in how they count hours: at midnight H gives 24, J and K give 0 and L gives 12,
// while at noon K gives 0 again. E counts days from Sunday as 0, and lowercase letters stay as
// typed.
TEST(DatePattern, WritesEveryLetter) {
    const LocalTime morning = toLocal(fromLocal({2024, 6, 3, 9, 5, 7}));
    const LocalTime midnight = toLocal(fromLocal({2005, 12, 25, 0, 30}));
    const LocalTime noon = toLocal(fromLocal({2024, 9, 4, 12}));
    const std::tuple<LocalTime, const char*, const char*> cases[] = {
        {morning, "L:NN A", "9:05 AM"},
        {morning, "JJ:NN:SS, S SSS", "09:05:07, 7 007"},
        {morning, "EEEE, MMMM D, YYYY", "Monday, June 3, 2024"},
        {morning, "E EE EEE M MM MMM DD", "1 01 Mon 6 06 Jun 03"},
        {morning, "at hh:mm AA", "at hh:mm AM"},
        {morning, "", ""},
        {midnight, "H J K L A E", "24 0 0 12 AM 0"},
        {midnight, "Y YY YYY YYYYY M", "05 05 2005 02005 12"},
        {noon, "H J KK L A MMMMM", "12 12 00 12 PM September"},
    };
    for (const auto& [time, pattern, expected] : cases)
        EXPECT_EQ(formatDoodleDate(pattern, time), expected) << pattern;
}

// Digits become zeros and names become wide ones. NN, SS and EE stay as typed, and of two A's the
// first alone is replaced.
TEST(DatePattern, WideSamples) {
    const std::pair<const char*, const char*> cases[] = {
        {"EEEE, MMMM D, YYYY", "Wednesday, September 00, 0000"},
        {"L:NN A", "00:NN 00"},
        {"EEE MMM DD MM EE", "WWW WWW 00 00 EE"},
        {"JJ:SS A A", "00:SS 00 A"},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(wideSampleOf(pattern), expected);
}

using TemperatureTextTest = PropertiesFixture;

TEST_F(TemperatureTextTest, FromTheWeatherAndFromDemoConditions) {
    const struct {
        const char *value, *unit, *weather, *demo;
    } cases[] = {
        {"72", "C", "22°C", "22°C"},
        {"36.5", "C", "3°C", "3°C"},
        {"72.50", "F", "72.5°F", "72.50°F"},
        {"72", "K", "72°K", "72°K"},
        {"NONE", "C", "-°C", "-°C"},
        {"NONE", "K", "-°F", "-°K"},
        {"", "F", "-°F", "-°F"},
    };
    for (const auto& row : cases) {
        properties.demoConditionData = {{.value = row.value}, {.value = "1"}};
        properties.demoConditions = false;
        EXPECT_EQ(doodleTemperatureText(row.unit, row.value, properties), row.weather);
        properties.demoConditions = true;
        // The passed 50 must be ignored in favour of the first demo entry. For 36.5 in C that is
        // 4.5 * 5 / 9 = 2.5, written as 3.
        EXPECT_EQ(doodleTemperatureText(row.unit, "50", properties), row.demo);
    }
    // Demo mode is still on from the last row, so without data the unit stands alone, with no
    // dash.
    properties.demoConditionData.reset();
    EXPECT_EQ(doodleTemperatureText("C", "50", properties), "°C");
}

} // namespace
} // namespace signage
