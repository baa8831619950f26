#pragma once

#include "core/ValueSets.h"
#include "feeds/FeedRecords.h"
#include "platform/XmlElement.h"

namespace signage {

class Clock;
class Properties;

/// The current observation and the daily forecasts, and when each is due for renewal.
class WeatherValues {
public:
    WeatherValues(const Clock& clock, Properties& properties)
        : clock(clock), properties(properties) {}

    /// Replaces the observation, which then lasts until ten past the hour. Without a numeric
    /// `tempF` nothing changes and the answer is false.
    bool saveObservationData(const XmlElement& observation);

    /// Replaces the forecasts, skipping days without a readable date.
    void saveForecastData(const std::vector<XmlElement>& days);

    /// Drops what has been out of date for too long, and tells what to ask the server for.
    std::optional<WeatherUpdateCodes> review();

    /// By name, in any letter case: an observed value, or else one forecast for this moment.
    std::optional<QString> findValue(const QString& name) const;

private:
    const Clock& clock;
    Properties& properties;
    std::vector<Observation> observations;
    std::vector<Forecast> forecasts;
    std::optional<Instant> observationExpiration;
    std::optional<Instant> forecastExpiration;
};

} // namespace signage
