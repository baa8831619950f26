#include "screen/doodle/TemperatureText.h"

#include "core/Properties.h"
#include "core/Temperature.h"

#include <cmath>

namespace signage {

QString doodleTemperatureText(const QString& unit, const QString& currentTempF,
                              const Properties& properties) {
    QString suffix = QStringLiteral("°") + unit;
    const bool demo = properties.demoConditions;
    const auto& rows = properties.demoConditionData;
    if (demo && (!rows || rows->empty()))
        return suffix;

    const QString value = demo ? rows->front().value.value_or("") : currentTempF;
    const double fahrenheit = value.isEmpty() ? notANumber : toNumber(value);
    const bool celsius = unit == u"C";
    if (std::isnan(fahrenheit))
        return demo || celsius ? '-' + suffix : QStringLiteral("-°F");
    if (celsius)
        return numberText(toWholeCelsius(fahrenheit)) + suffix;
    return (demo ? value : numberText(fahrenheit)) + suffix;
}

} // namespace signage
