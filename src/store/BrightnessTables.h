#pragma once

#include <QString>

#include <vector>

namespace signage {

class Clock;
class SqlConnection;

struct BrightnessPoint {
    /// Local time of day, as in "06:30".
    QString startingTime;
    /// In per cent.
    double value = 0;
};

struct LuxPoint {
    double lux = 0;
    double brightness = 0;
};

/// The daily brightness schedule and the light sensor's chart. Each is replaced in one
/// transaction; a failed statement raises.
class BrightnessTables {
public:
    static constexpr double noValue = -1;

    BrightnessTables(SqlConnection& connection, const Clock& clock)
        : connection(connection), clock(clock) {}

    /// A point with a malformed time or without a value is skipped.
    void updateBrightnessSchedule(const std::vector<BrightnessPoint>& schedule);

    /// The value of the latest point reached in the current clock hour, or `noValue`: a point does
    /// not hold into the next hour. Of two points at the same time, the later in the list holds.
    double getCurrentBrightness();

    void updateDisplayLuxChart(const std::vector<LuxPoint>& chart);

private:
    SqlConnection& connection;
    const Clock& clock;
};

} // namespace signage
