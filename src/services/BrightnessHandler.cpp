#include "services/BrightnessHandler.h"

#include "content/Database.h"
#include "core/Properties.h"

namespace signage {

namespace {

// An empty element would read as 0, which is a black screen.
double numberIn(const XmlElement& element) {
    return element.present() ? element.toReal() : notANumber;
}

} // namespace

BrightnessHandler::BrightnessHandler(const Platform& platform, Database& database,
                                     const Properties& properties, Dimmer changeBrightnessLevel,
                                     CompletionNotifier notifyComplete)
    : clock(platform.clock), database(database), properties(properties),
      changeBrightnessLevel(std::move(changeBrightnessLevel)),
      notifyComplete(std::move(notifyComplete)),
      brightnessControlService(
          platform.http, properties,
          [this](const XmlElement& reply) { receiveSchedule(reply["brightnessData"]); }),
      mainTmr(clock, 10s, [this] { checkHalfHour(); }) {
    platform.diagnostics.attempt("The brightness cannot be applied", [this] { refreshOrAsk(); });
    mainTmr.start();
}

void BrightnessHandler::updateBrightnessSchedule() {
    brightnessControlService.updateBrightnessSchedule(database.getSerialNumber().value_or(""));
}

void BrightnessHandler::setBrightnessTo(int value) {
    changeBrightnessLevel(1 - std::clamp(value, 0, 100) / 100.0);
}

void BrightnessHandler::checkHalfHour() {
    if (toLocal(clock.now()).minute % 30 == 0)
        refreshOrAsk();
}

void BrightnessHandler::refreshOrAsk() {
    if (refreshScreen() || (lastAsked && clock.elapsed() - *lastAsked < 1min))
        return;
    lastAsked = clock.elapsed();
    brightnessControlService.updateBrightnessSchedule(properties.displaySerialID);
}

bool BrightnessHandler::refreshScreen() {
    const double value = properties.lightSensor ? 100 : database.getCurrentBrightness();
    if (value >= 0)
        changeBrightnessLevel(1 - value / 100);
    return value != BrightnessTables::noValue;
}

void BrightnessHandler::receiveSchedule(const XmlElement& brightnessData) {
    if (!brightnessData["brightnessSchedule"].present())
        return;
    std::vector<BrightnessPoint> schedule;
    for (const XmlElement& entry : brightnessData.all("brightnessSchedule.schedule"))
        schedule.push_back({entry["startingTime"].text().value_or(""), numberIn(entry["value"])});
    database.updateBrightnessSchedule(schedule);
    notifyComplete(CommandTags::BRIGHTNESS_SYNC);

    if (!brightnessData["displayLuxChart"].present())
        return;
    std::vector<LuxPoint> chart;
    for (const XmlElement& entry : brightnessData.all("displayLuxChart.data")) {
        if (entry.present())
            chart.push_back({numberIn(entry["lux"]), numberIn(entry["brightness"])});
    }
    if (!chart.empty())
        database.updateDisplayLuxChart(chart);
    refreshScreen();
}

} // namespace signage
