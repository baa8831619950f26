/*
 * Checks which brightness applies at a given time of day, and that replacing the schedule either
 * works completely or changes nothing.
 */
#include "store/BrightnessTables.h"

#include "support/StoreFixture.h"

namespace signage {
namespace {

class BrightnessTablesTest : public StoreFixture {
public:
    double valueAt(int hour, int minute) {
        clock.setWallClock(fromLocal({2024, 6, 3, hour, minute}));
        return tables.getCurrentBrightness();
    }

    BrightnessTables tables{connection, clock};
};

TEST_F(BrightnessTablesTest, APointHoldsUntilTheNextOneOrTheEndOfItsHour) {
    tables.updateBrightnessSchedule({{"05:00", 1}});
    // Replaces the 05:00 point too, so 5:59 gives -1. "7:00" and "07:0" are not accepted, which
    // leaves hour 7 empty. Of the two points at 08:30 the last one counts, and its 0 is a real
    // value, unlike -1 for none.
    tables.updateBrightnessSchedule(
        {{"06:30:00", 70}, {"06:00", 40}, {"7:00", 2}, {"07:0", 3}, {"08:30", 4}, {"08:30", 0}});
    const int cases[][3] = {{5, 59, -1}, {6, 0, 40},  {6, 29, 40}, {6, 45, 70},
                            {7, 20, -1}, {8, 29, -1}, {8, 30, 0}};
    for (const auto& [hour, minute, value] : cases)
        EXPECT_EQ(valueAt(hour, minute), value) << hour << ':' << minute;
}

TEST_F(BrightnessTablesTest, AReplacementThatFailsKeepsTheOldSchedule) {
    tables.updateBrightnessSchedule({{"06:00", 40}});
    // Refuses only the second point, when the old schedule may already be deleted. The 40 survives
    // only if everything is rolled back.
    connection.query("CREATE TRIGGER refuse BEFORE INSERT ON brightness_schedule WHEN NEW.hour = 7 "
                     "BEGIN SELECT RAISE(FAIL, 'refused'); END");
    EXPECT_THROW(tables.updateBrightnessSchedule({{"06:00", 10}, {"07:00", 20}}), SqlError);
    EXPECT_EQ(valueAt(6, 0), 40);
}

} // namespace
} // namespace signage
