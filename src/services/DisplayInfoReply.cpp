#include "services/DisplayInfoReply.h"

#include "platform/XmlElement.h"

#include <QStringList>

namespace signage {

namespace {

template <typename T>
struct Field {
    std::string_view element;
    T DisplayInfo::*member;
};

constexpr Field<double> reals[] = {
    {"displayID", &DisplayInfo::displayID},
    {"displayWidth", &DisplayInfo::displayWidth},
    {"displayHeight", &DisplayInfo::displayHeight},
    {"offsetX", &DisplayInfo::offsetX},
    {"offsetY", &DisplayInfo::offsetY},
    {"commandsDelay", &DisplayInfo::commandsDelay},
    {"brightnessDelay", &DisplayInfo::brightnessDelay},
    {"reportingDelay", &DisplayInfo::reportingDelay},
    {"displayInfoDelay", &DisplayInfo::displayInfoDelay},
    {"checkInDelay", &DisplayInfo::checkInDelay},
    {"reporting", &DisplayInfo::reporting},
    {"company", &DisplayInfo::company},
    {"endorsementPlayLength", &DisplayInfo::endorsementPlayLength},
    {"endorsementDelay", &DisplayInfo::endorsementDelay},
    {"endorsementHourly", &DisplayInfo::endorsementHourly},
    {"verifySchedule", &DisplayInfo::verifySchedule},
    {"notifyLoaded", &DisplayInfo::notifyLoaded},
    {"demoConditions", &DisplayInfo::demoConditions},
    {"lat", &DisplayInfo::lat},
    {"lon", &DisplayInfo::lon},
    {"maxCatchUpPercent", &DisplayInfo::maxCatchUpPercent},
};

constexpr Field<int> integers[] = {
    {"endorsement", &DisplayInfo::endorsement},
    {"ipawsScrollMethod", &DisplayInfo::ipawsScrollMethod},
    {"ipawsDelay", &DisplayInfo::ipawsDelay},
    {"lightSensor", &DisplayInfo::lightSensor},
    {"holdFullVideo", &DisplayInfo::holdFullVideo},
    {"scheduleCatchUp", &DisplayInfo::scheduleCatchUp},
    {"fullScreen", &DisplayInfo::fullScreen},
    {"lcd", &DisplayInfo::lcd},
    {"forceSecureConnection", &DisplayInfo::forceSecureConnection},
    {"ipawsHScrollSpeed", &DisplayInfo::ipawsHScrollSpeed},
    {"ipawsHFontSize", &DisplayInfo::ipawsHFontSize},
    {"feedRefreshDelay", &DisplayInfo::feedRefreshDelay},
    {"sendHourlyReport", &DisplayInfo::sendHourlyReport},
    {"throttleMultiplier", &DisplayInfo::throttleMultiplier},
    {"maxAntiAliasingFontSize", &DisplayInfo::maxAntiAliasingFontSize},
    {"antiAliasingAmount", &DisplayInfo::antiAliasingAmount},
    {"fontSharpness", &DisplayInfo::fontSharpness},
    {"rotation", &DisplayInfo::rotation},
};

constexpr Field<std::optional<QString>> texts[] = {
    {"displayAlias", &DisplayInfo::displayAlias},       {"scheduleType", &DisplayInfo::playerType},
    {"virtualMode", &DisplayInfo::virtualMode},         {"playerMode", &DisplayInfo::playerMode},
    {"leaseExpiration", &DisplayInfo::leaseExpiration}, {"zip", &DisplayInfo::zip},
};

constexpr Field<bool> switches[] = {
    {"alwaysOnTop", &DisplayInfo::alwaysOnTop},
    {"ipawsEnabled", &DisplayInfo::ipawsEnabled},
};

} // namespace

DisplayInfo readDisplayInfo(const XmlElement& display) {
    DisplayInfo info;
    const auto read = [&](const auto& fields, auto convert) {
        for (const auto& [name, member] : fields) {
            if (const XmlElement element = display[name]; element.text())
                info.*member = (element.*convert)();
        }
    };
    read(reals, &XmlElement::toReal);
    read(integers, &XmlElement::toInt);
    read(texts, &XmlElement::text);
    read(switches, &XmlElement::isTrue);

    if (const std::optional<QString> formats = display["feedFormats"].text()) {
        const QStringList parts = formats->split(',');
        info.dateFormat = parts.value(0, info.dateFormat);
        info.timeFormat = parts.value(1, info.timeFormat);
        info.tempFormat = parts.value(2, info.tempFormat);
    }
    return info;
}

} // namespace signage
