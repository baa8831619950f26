/*
 * Two tables tell WeatherValues which elements of a weather reply to keep, and under which names.
 * It walks a table row by row, reads the element's text and appends the unit, so a new value needs
 * only a new row. An element may serve several rows, but a name should stand only once across both
 * tables, as a search stops at its first match.
 */
#pragma once

namespace signage {

/// One weather value: the name by which readers ask for it, the reply element that holds it, and
/// the unit that follows its text.
struct WeatherField {
    // Compared without regard to case, so two names must differ in more than their capitals.
    const char* name;
    // Looked up in the observation or in one forecast day. Where it has no text, the row yields no
    // value at all rather than a bare unit.
    const char* element;
    // Appended as it stands, so any space belongs to it: 12 with " MPH" gives "12 MPH", and 45
    // with "%" gives "45%".
    const char* unit;
};

// tempF is read twice: 72 becomes "72" for CURRENTTEMP, which getCurrentTempF returns, and "72°F"
// for otempF.
inline constexpr WeatherField observationFields[] = {
    {"CURRENTTEMP", "tempF", ""},
    {"oweather", "weather", ""},
    {"osunrise", "sunrise", ""},
    {"oweatherPrimaryCoded", "weatherPrimaryCoded", ""},
    {"otempF", "tempF", "°F"},
    {"otempC", "tempC", "°C"},
    {"odewpointF", "dewpointF", "°F"},
    {"odewpointC", "dewpointC", "°C"},
    {"ohumidity", "humidity", "%"},
    {"owindMPH", "windMPH", " MPH"},
    {"owindKPH", "windKPH", " KPH"},
    {"owindKTS", "windKTS", " KTS"},
    {"owindDir", "windDir", ""},
    {"owindGustMPH", "windGustMPH", " MPH"},
    {"owindGustKPH", "windGustKPH", " KPH"},
    {"owindGustKTS", "windGustKTS", " KTS"},
    {"ovisibilityMI", "visibilityMI", " MI"},
    {"ovisibilityKM", "visibilityKM", " KM"},
    {"ocloudsCoded", "cloudsCoded", ""},
    {"oheatindexF", "heatindexF", "°F"},
    {"oheatindexC", "heatindexC", "°C"},
    {"ofeelslikeF", "feelslikeF", "°F"},
    {"ofeelslikeC", "feelslikeC", "°C"},
    {"osnowDepthIN", "snowDepthIN", " in"},
    {"osnowDepthCM", "snowDepthCM", " cm"},
};

// These rows are read once for each forecast day, so a name occurs once per day and the time of
// asking picks the day. A pop of 40 gives "40" as PRECIPITATION and "40%" as fpop.
inline constexpr WeatherField forecastFields[] = {
    {"MAXTEMP", "maxTempF", ""},
    {"MINTEMP", "minTempF", ""},
    {"PRECIPITATION", "pop", ""},
    {"fpop", "pop", "%"},
    {"ftempF", "tempF", "°F"},
    {"ftempC", "tempC", "°C"},
    {"fmintempf", "minTempF", "°F"},
    {"fmintempc", "minTempC", "°C"},
    {"fmaxtempf", "maxTempF", "°F"},
    {"fmaxtempc", "maxTempC", "°C"},
    {"fweather", "weather", ""},
    {"fweatherPrimary", "weatherPrimary", ""},
    {"fweatherPrimaryCoded", "weatherPrimaryCoded", ""},
    {"fsky", "sky", ""},
    {"ffeelslikeF", "feelslikeF", "°F"},
    {"ffeelslikeC", "feelslikeC", "°C"},
    {"fprecipIN", "precipIN", " in"},
    {"fprecipMM", "precipMM", " mm"},
    {"fdewpointF", "dewpointF", "°F"},
    {"fdewpointC", "dewpointC", "°C"},
    {"fwindDir", "windDir", ""},
    {"fwindGustMPH", "windGustMPH", " MPH"},
    {"fwindGustKPH", "windGustKPH", " KPH"},
    {"fwindGustKTS", "windGustKTS", " KTS"},
    {"fwindSpeedMPH", "windSpeedMPH", " MPH"},
    {"fwindSpeedKPH", "windSpeedKPH", " KPH"},
    {"fwindSpeedKTS", "windSpeedKTS", " KTS"},
    {"fcloudsCoded", "cloudsCoded", ""},
    {"fhumidity", "humidity", "%"},
    {"fsnowIN", "snowIN", " in"},
    {"fsnowCM", "snowCM", " cm"},
    {"f5day", "f5day", ""},
};

} // namespace signage
