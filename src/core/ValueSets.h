#pragma once

namespace signage {

/// How the server was last reached, which decides between https and http.
enum class SecureStatus { UNKNOWN, SECURE, UNSECURE };

/// "UNSTABLE" lasts from a content reset until a verification or a restore.
enum class PlayerStatus { STABLE, UNSTABLE };

/// The results of checking one media record against its local file.
enum class MediaLoaderStatus { FILE_EXISTS, FILE_MISSING, INVALID_DATA, FILE_INVALID, FILE_READY };

/// What a weather request asks for.
enum class WeatherUpdateCodes { CURRENT_OBSERVATION, FORECAST, ALL };

constexpr bool usesHttps(SecureStatus state) {
    return state != SecureStatus::UNSECURE;
}

/// The text that goes to the server.
constexpr const char* toText(WeatherUpdateCodes code) {
    constexpr const char* texts[] = {"observation", "forecasts", "observation,forecasts"};
    return texts[static_cast<int>(code)];
}

} // namespace signage
