/*
 * Replaces the brightness schedule and the lux chart in the database, and looks up the brightness
 * that the schedule gives for the current local time.
 */
#include "store/BrightnessTables.h"

#include "platform/Clock.h"
#include "platform/SqlTable.h"

#include <QRegularExpression>

#include <cmath>

namespace signage {

void BrightnessTables::updateBrightnessSchedule(const std::vector<BrightnessPoint>& schedule) {
    // Anchored only at the start: "06:30:15" gives 6 and 30, while "6:30" and "24:00" do not
    // match.
    static const QRegularExpression timeOfDay(R"(^([01]\d|2[0-3])\D([0-5]\d))");
    connection.transaction([&] {
        emptyTable(connection, "brightness_schedule");
        for (const BrightnessPoint& point : schedule) {
            const QRegularExpressionMatch time = timeOfDay.match(point.startingTime);
            if (!time.hasMatch() || std::isnan(point.value))
                continue;
            insertRow(connection, "brightness_schedule",
                      {{"hour", time.captured(1).toInt()},
                       {"minute", time.captured(2).toInt()},
                       {"value", point.value}});
        }
    });
}

// With points at 14:00 for 80 and at 14:30 for 40, 14:10 gives 80, 14:45 gives 40 and 15:05 gives
// noValue. Rows are inserted in list order, so the higher rowid is the later of two points at the
// same time.
double BrightnessTables::getCurrentBrightness() {
    const LocalTime now = toLocal(clock.now());
    const SqlRows rows =
        connection.query("SELECT value FROM brightness_schedule WHERE hour = ? AND minute <= ? "
                         "ORDER BY minute DESC, rowid DESC LIMIT 1",
                         {now.hour, now.minute});
    return rows.empty() ? noValue : rows.front()["value"].toReal();
}

// Leaves the table's entryID null; the rows have no other key than their rowid.
void BrightnessTables::updateDisplayLuxChart(const std::vector<LuxPoint>& chart) {
    connection.transaction([&] {
        emptyTable(connection, "luxTransposeChart");
        for (const LuxPoint& point : chart) {
            insertRow(connection, "luxTransposeChart",
                      {{"lux", point.lux}, {"brightness", point.brightness}});
        }
    });
}

} // namespace signage
