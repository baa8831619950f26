/*
 * Turns a feed type into the text of the overlay. findOverlayKind picks the table entry whose
 * flags say which parts to show, and overlayText builds those parts in the fixed order date, time,
 * temperature, alias and joins them with spaces.
 */
#include "playback/OverlayText.h"

#include "core/Properties.h"
#include "core/Temperature.h"
#include "playback/LocalePattern.h"

#include <QStringList>

#include <cmath>

namespace signage {

namespace {

constexpr OverlayKind overlayKinds[] = {
    {.feedType = "time", .time = true},
    {.feedType = "date", .date = true},
    {.feedType = "date-time", .date = true, .time = true},
    {.feedType = "temp", .temperature = true},
    {.feedType = "alias", .alias = true},
    {.feedType = "time-temp", .time = true, .temperature = true},
    {.feedType = "date-temp", .date = true, .temperature = true},
};

QString temperatureText(const Properties& properties, const OverlaySources& sources) {
    const QString unit = properties.tempFormat.value_or("F");
    if (properties.demoConditions) {
        const auto& data = properties.demoConditionData;
        return (data && !data->empty() ? data->front().value.value_or("") : "") + "°" + unit;
    }

    const QString reading = sources.currentTempF();
    const double fahrenheit = reading.isEmpty() ? notANumber : toNumber(reading);
    // A missing reading shows a dash instead of a number. Units other than "C" keep the Fahrenheit
    // value.
    if (std::isnan(fahrenheit))
        return unit == "C" ? "-°C" : "-°F";
    return numberText(unit == "C" ? toWholeCelsius(fahrenheit) : fahrenheit) + "°" + unit;
}

QString aliasText(const QString& alias, QSizeF shape) {
    if (!alias.contains(u' '))
        return alias;
    const double shorter = std::min(shape.width(), shape.height());
    const double longer = std::max(shape.width(), shape.height());

    QString text;
    qsizetype onLine = 0;
    for (const QString& word : alias.split(u' ')) {
        onLine += word.size();
        // The more elongated the shape, the longer the lines. For 200 by 100 the limit is half the
        // alias: "Main Street North Lobby" has 23 characters, so the line breaks once its words
        // reach 11.5, after "North" at 15. A square breaks after each word, and a zero side never
        // breaks, which also avoids dividing by zero.
        const bool lineFull = shorter > 0 && onLine >= alias.size() * (1 - shorter / longer);
        text += word + (lineFull ? u'\n' : u' ');
        if (lineFull)
            onLine = 0;
    }
    return text;
}

} // namespace

// The pointer leads into a constant table and stays valid; an absent or unknown feed type gives
// null.
const OverlayKind* findOverlayKind(const std::optional<QString>& feedType) {
    for (const OverlayKind& kind : overlayKinds) {
        if (feedType == QLatin1StringView(kind.feedType))
            return &kind;
    }
    return nullptr;
}

QString overlayText(const OverlayKind& kind, const Properties& properties,
                    const OverlaySources& sources) {
    const LocalTime local = toLocal(sources.now);
    QStringList parts;
    if (kind.date)
        parts += formatLocalePattern(properties.dateFormat.value_or("MM-dd-yyyy"), local);
    if (kind.time)
        parts += formatLocalePattern(properties.timeFormat.value_or("hh:mm a"), local);
    if (kind.temperature)
        parts += temperatureText(properties, sources);
    if (kind.alias)
        parts += aliasText(properties.displayAlias, sources.aliasShape);

    QString text = parts.join(u' ');
    if (kind.date && kind.time && sources.roomForTwoLines)
        text[text.indexOf(u' ')] = u'\n';
    return text;
}

} // namespace signage
