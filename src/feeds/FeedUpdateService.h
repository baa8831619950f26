#pragma once

#include "core/ValueSets.h"
#include "platform/FormRequest.h"

namespace signage {

class Properties;
class WeatherValues;

/// The weather request. A fault changes nothing; the next weather check asks again.
class FeedUpdateService {
public:
    FeedUpdateService(HttpClient& http, const Properties& properties, WeatherValues& values);

    /// The location is a postal code, or a latitude and a longitude joined by a comma.
    void startService(const QString& newLocation, const QString& newRadius);

    /// Sends nothing before the start, nor for the location "0", which means unknown.
    void updateWeather(WeatherUpdateCodes categories);

private:
    void receive(const XmlElement& data);

    const Properties& properties;
    WeatherValues& values;
    FormRequest request;
    QString location;
    QString radius = "5mi";
};

} // namespace signage
