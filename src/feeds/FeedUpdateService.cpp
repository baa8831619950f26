/*
 * Asks the server for the weather of one place and passes the reply to WeatherValues, which keeps
 * the values. startService must set the place first; the reply comes back through receive.
 */
#include "feeds/FeedUpdateService.h"

#include "core/Properties.h"
#include "feeds/WeatherValues.h"

namespace signage {

FeedUpdateService::FeedUpdateService(HttpClient& http, const Properties& properties,
                                     WeatherValues& values)
    : properties(properties), values(values), request(http, SendRule::RefuseSecond, 30s) {}

void FeedUpdateService::startService(const QString& newLocation, const QString& newRadius) {
    location = newLocation;
    radius = newRadius;
}

void FeedUpdateService::updateWeather(WeatherUpdateCodes categories) {
    // Before the start it is the empty location that stops the request, as the radius already has
    // a default.
    if (location.isEmpty() || location == "0" || radius.isEmpty())
        return;
    request.send(properties.serviceLocationFor(Endpoint::WEATHER_SERVICE),
                 {{"displayID", numberText(properties.displayID)},
                  {"categories", toText(categories)},
                  {"location", location},
                  {"radius", radius},
                  {"weatherKey", properties.settings.weatherKey},
                  {"advanced", "1"}},
                 [this](const XmlElement& reply) { receive(reply["data"]); });
}

void FeedUpdateService::receive(const XmlElement& data) {
    // Several observations make the whole reply void, its forecasts too.
    if (data.all("observation").size() > 1)
        return;
    values.saveObservationData(data["observation"]);

    const std::vector<XmlElement> days = data.all("forecasts.forecast");
    // saveForecastData clears the old days first, so a lone forecast without children must not
    // reach it.
    if (days.size() > 1 || data["forecasts.forecast"].hasChildren())
        values.saveForecastData(days);
}

} // namespace signage
