/*
 * Turns weather replies into named texts and looks them up again. Each save method replaces its
 * list and sets the time at which that list runs out; review compares these times with the clock
 * to drop old values and to choose the next request. Until a first save there is no such time,
 * which counts as overdue, so review then asks for everything.
 */
#include "feeds/WeatherValues.h"

#include "core/Properties.h"
#include "feeds/WeatherFields.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QRegularExpression>

#include <cmath>
#include <span>

namespace signage {

namespace {

/// A number loses its trailing zeros. A text with a leading zero may be a code, and stays.
QString valueText(const QString& text) {
    // "72.50" becomes "72.5", while "0.50" stays as it is because of its leading zero.
    const double number = toNumber(text);
    const bool keep = std::isnan(number) || text.startsWith('0') || text.startsWith("-0");
    return keep ? text : numberText(number);
}

std::vector<BaseFeed> readValues(const XmlElement& source, std::span<const WeatherField> fields) {
    std::vector<BaseFeed> values;
    for (const WeatherField& field : fields) {
        if (const std::optional<QString> text = source[field.element].text())
            values.push_back({field.name, valueText(text->trimmed()) + field.unit});
    }
    return values;
}

std::optional<Instant> parseW3CDateTime(const QString& text) {
    static const QRegularExpression shape(
        R"(\A\d{4}-\d\d-\d\dT\d\d:\d\d(:\d\d(\.\d+)?)?(Z|[+-]\d\d:\d\d)\z)");
    // The zone is required, since Qt would read a time without one as local time.
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    // The shape lets through impossible dates such as month 13, which end here.
    if (!parsed.isValid())
        return std::nullopt;
    return fromEpochMillis(parsed.toMSecsSinceEpoch());
}

/// The same second of the same hour, in minute 10.
Instant tenPastTheHour(Instant now) {
    // The difference may be negative: 14:25:30 gives 14:10:30, and 14:03:30 gives 14:10:30 too.
    return now + std::chrono::minutes(10 - toLocal(now).minute);
}

} // namespace

bool WeatherValues::saveObservationData(const XmlElement& observation) {
    const std::optional<QString> tempF = observation["tempF"].text();
    // Tested before anything is cleared, so a refused observation leaves the old values and their
    // expiry in place.
    if (!tempF || std::isnan(toNumber(*tempF)))
        return false;

    observations.clear();
    for (BaseFeed& value : readValues(observation, observationFields))
        observations.push_back({std::move(value)});
    properties.currentTemp = toNumber(*tempF);

    const Instant now = clock.now();
    const Instant tenPast = tenPastTheHour(now);
    // Saved at 14:03 it lasts until 14:10; saved at 14:10 or 14:25, until 15:10.
    observationExpiration = tenPast > now ? tenPast : tenPast + 1h;
    return true;
}

void WeatherValues::saveForecastData(const std::vector<XmlElement>& days) {
    forecasts.clear();
    for (const XmlElement& day : days) {
        // Trimmed because the date's shape allows no blanks. A missing date becomes an empty text
        // and is skipped.
        const auto start = parseW3CDateTime(day["dateTimeISO"].text().value_or("").trimmed());
        if (!start)
            continue;
        // A day lasts 24 hours from the whole second in which it starts, whatever the next day's
        // start.
        const Instant end = std::chrono::floor<std::chrono::seconds>(*start) + 24h;
        for (BaseFeed& value : readValues(day, forecastFields))
            forecasts.push_back({std::move(value), *start, end});
    }
    // Saved at 14:25, the forecasts are due at 15:10 on the next day.
    forecastExpiration = tenPastTheHour(clock.now()) + 25h;
}

std::optional<WeatherUpdateCodes> WeatherValues::review() {
    const Instant now = clock.now();
    const auto lateBy = [now](const std::optional<Instant>& expiration, Millis margin) {
        return !expiration || *expiration < now - margin;
    };
    // A renewal is asked for from one minute late, so old observations stay readable for nine more
    // minutes while it is tried. Dropping them leaves the expiry alone, so they remain due until a
    // save succeeds.
    if (lateBy(observationExpiration, 10min))
        observations.clear();
    if (lateBy(forecastExpiration, 7h))
        forecasts.clear();

    const bool forecastDue = lateBy(forecastExpiration, 1min);
    if (lateBy(observationExpiration, 1min))
        return forecastDue ? WeatherUpdateCodes::ALL : WeatherUpdateCodes::CURRENT_OBSERVATION;
    return forecastDue ? std::optional(WeatherUpdateCodes::FORECAST) : std::nullopt;
}

std::optional<QString> WeatherValues::findValue(const QString& name) const {
    const auto named = [&](const BaseFeed& feed) {
        return feed.valueType.compare(name, Qt::CaseInsensitive) == 0;
    };
    // An observed value comes before a forecast of the same name.
    if (const auto found = std::ranges::find_if(observations, named); found != observations.end())
        return found->value;
    const Instant now = clock.now();
    for (const Forecast& forecast : forecasts) {
        // The end is exclusive, so when one day ends as the next begins, only the new one matches.
        // Where days overlap, the one stored first wins.
        if (forecast.validFrom <= now && now < forecast.validUntil && named(forecast))
            return forecast.value;
    }
    return std::nullopt;
}

} // namespace signage
