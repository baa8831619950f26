#pragma once

#include "core/CommandTags.h"
#include "platform/Platform.h"
#include "services/BrightnessControlService.h"

namespace signage {

class Database;
class Properties;

/// Dims the picture by the stored daily schedule, at once and then at every full and half hour,
/// and asks the server for the schedule when it has no value for the time of day.
class BrightnessHandler {
public:
    /// Takes the opacity of the dimming layer, 1 - brightness / 100, and ignores one outside 0..1.
    using Dimmer = std::function<void(double opacity)>;

    BrightnessHandler(const Platform& platform, Database& database, const Properties& properties,
                      Dimmer changeBrightnessLevel, CompletionNotifier notifyComplete);

    /// Asks the server for the schedule. A failed request is not repeated.
    void updateBrightnessSchedule();

    /// In per cent, held to 0..100. It lasts until the schedule is next applied.
    void setBrightnessTo(int value);

private:
    void checkHalfHour();
    /// Asks at most once a minute.
    void refreshOrAsk();
    /// False when the schedule has no value for the time of day.
    bool refreshScreen();
    void receiveSchedule(const XmlElement& brightnessData);

    Clock& clock;
    Database& database;
    const Properties& properties;
    Dimmer changeBrightnessLevel;
    CompletionNotifier notifyComplete;
    BrightnessControlService brightnessControlService;
    /// On the monotonic clock.
    std::optional<Millis> lastAsked;
    Timer mainTmr;
};

} // namespace signage
