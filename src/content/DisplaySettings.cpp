#include "content/DisplaySettings.h"

#include "content/DisplayInfo.h"
#include "core/Properties.h"

#include <cmath>

namespace signage::DisplaySettings {

namespace {

using Info = DisplayInfo;
using State = Properties;

// From the display info to a column

template <auto member>
SqlValue plain(const Info& info) {
    return info.*member;
}

template <auto member>
SqlValue inMillis(const Info& info) {
    return info.*member * 1000;
}

SqlValue isVirtual(const Info& info) {
    return info.virtualMode == "Virtual";
}

// Operators write the month in either case, but in a pattern "m" is the minute.
SqlValue datePattern(const Info& info) {
    return info.dateFormat.toLower().replace('m', 'M');
}

SqlValue isHourly(const Info& info) {
    return info.endorsementHourly == 1;
}

SqlValue demoOrZero(const Info& info) {
    return std::isnan(info.demoConditions) ? 0 : info.demoConditions;
}

// From a column to the shared state

bool isNonZero(const SqlValue& value) {
    return std::abs(value.toReal()) > 0;
}

template <auto member>
void real(State& state, const SqlValue& value) {
    state.*member = value.toReal();
}

template <auto member>
void whole(State& state, const SqlValue& value) {
    state.*member = value.toInt();
}

template <auto member>
void text(State& state, const SqlValue& value) {
    state.*member = value.text().value_or(QString());
}

template <auto member>
void isOne(State& state, const SqlValue& value) {
    state.*member = value.toReal() == 1;
}

template <auto member>
void nonZero(State& state, const SqlValue& value) {
    state.*member = isNonZero(value);
}

void scheduleType(State& state, const SqlValue& value) {
    state.scheduleType = value.text().value_or("basic");
}

// The column is numeric, and drops a leading zero.
void postalCode(State& state, const SqlValue& value) {
    const QString code = value.text().value_or(QString());
    state.zip = code.size() == 4 ? '0' + code : code;
}

void forcedScheme(State& state, const SqlValue& value) {
    state.forceSecureConnection = value.toReal() == 1;
    if (value.toReal() == 2) {
        state.forceUnsecureConnection = true;
        state.availableConnection = SecureStatus::UNSECURE;
    }
}

void throttle(State& state, const SqlValue& value) {
    state.throttleMultiplier = isNonZero(value) ? value.toInt() : 1;
}

/// When a fresh value reaches the shared state.
enum Fresh { AtOnce, OnceStored, NextRun };

/// Which stored values are taken up at the start of a run.
enum Stored { Always, IfPresent, IfNonZero };

struct Setting {
    std::string_view column;
    SqlValue (*store)(const Info&);
    /// Null for the geometry, which the screen configuration reads from the row.
    void (*mirror)(State&, const SqlValue&) = nullptr;
    Fresh fresh = AtOnce;
    Stored stored = Always;
};

// clang-format off
constexpr Setting settings[] = {
    {"displayID",               plain<&Info::displayID>,               real<&State::displayID>},
    {"displayWidth",            plain<&Info::displayWidth>},
    {"displayHeight",           plain<&Info::displayHeight>},
    {"displayAlias",            plain<&Info::displayAlias>,            text<&State::displayAlias>},
    {"scheduleType",            plain<&Info::playerType>,              scheduleType},
    {"offsetX",                 plain<&Info::offsetX>},
    {"offsetY",                 plain<&Info::offsetY>},
    {"virtualMode",             isVirtual,                             isOne<&State::virtualMode>,       NextRun},
    {"commandsDelay",           inMillis<&Info::commandsDelay>,        real<&State::commandsDelay>,      OnceStored},
    {"brightnessDelay",         inMillis<&Info::brightnessDelay>,      real<&State::brightnessDelay>,    OnceStored},
    {"reportingDelay",          inMillis<&Info::reportingDelay>,       real<&State::reportingDelay>,     OnceStored},
    {"displayInfoDelay",        inMillis<&Info::displayInfoDelay>,     real<&State::displayInfoDelay>,   OnceStored},
    {"checkInDelay",            inMillis<&Info::checkInDelay>,         real<&State::checkInDelay>,       OnceStored},
    {"reporting",               plain<&Info::reporting>,               nonZero<&State::reporting>,       OnceStored},
    {"playerMode",              plain<&Info::playerMode>,              text<&State::playerMode>,         OnceStored},
    {"company",                 plain<&Info::company>,                 real<&State::companyID>},
    {"zip",                     plain<&Info::zip>,                     postalCode,                       AtOnce,     IfPresent},
    {"timeFormat",              plain<&Info::timeFormat>,              text<&State::timeFormat>,         OnceStored, IfPresent},
    {"dateFormat",              datePattern,                           text<&State::dateFormat>,         OnceStored, IfPresent},
    {"tempFormat",              plain<&Info::tempFormat>,              text<&State::tempFormat>,         OnceStored, IfPresent},
    {"endorsement",             plain<&Info::endorsement>,             isOne<&State::endorsement>},
    {"endorsementPlayLength",   plain<&Info::endorsementPlayLength>,   real<&State::endorsementPlayLength>},
    {"endorsementDelay",        plain<&Info::endorsementDelay>,        real<&State::endorsementDelay>},
    {"endorsementHourly",       isHourly,                              isOne<&State::endorsementHourly>, NextRun},
    {"verifySchedule",          plain<&Info::verifySchedule>,          isOne<&State::verifySchedule>,    AtOnce,     IfPresent},
    {"notifyLoaded",            plain<&Info::notifyLoaded>,            isOne<&State::notifyLoaded>,      AtOnce,     IfPresent},
    {"demoConditions",          demoOrZero,                            nonZero<&State::demoConditions>},
    {"ipawsScrollMethod",       plain<&Info::ipawsScrollMethod>,       whole<&State::ipawsScrollMethod>, AtOnce,     IfNonZero},
    {"ipawsDelay",              plain<&Info::ipawsDelay>,              whole<&State::ipawsDelay>,        AtOnce,     IfNonZero},
    {"lightSensor",             plain<&Info::lightSensor>,             nonZero<&State::lightSensor>,     AtOnce,     IfNonZero},
    {"fullLat",                 plain<&Info::lat>,                     real<&State::forceLat>,           AtOnce,     IfNonZero},
    {"fullLon",                 plain<&Info::lon>,                     real<&State::forceLon>,           AtOnce,     IfNonZero},
    {"holdFullVideo",           plain<&Info::holdFullVideo>,           isOne<&State::holdFullVideo>,     AtOnce,     IfNonZero},
    {"scheduleCatchUp",         plain<&Info::scheduleCatchUp>,         isOne<&State::scheduleCatchUp>,   AtOnce,     IfNonZero},
    {"maxCatchUpPercent",       plain<&Info::maxCatchUpPercent>,       real<&State::maxCatchUpPercent>,  AtOnce,     IfNonZero},
    {"alwaysOnTop",             plain<&Info::alwaysOnTop>,             isOne<&State::alwaysOnTop>,       AtOnce,     IfNonZero},
    {"fullScreen",              plain<&Info::fullScreen>,              isOne<&State::fullScreen>,        AtOnce,     IfNonZero},
    {"lcd",                     plain<&Info::lcd>,                     isOne<&State::lcd>,               AtOnce,     IfNonZero},
    {"forceSecureConnection",   plain<&Info::forceSecureConnection>,   forcedScheme,                     AtOnce,     IfPresent},
    {"ipawsHScrollSpeed",       plain<&Info::ipawsHScrollSpeed>,       whole<&State::ipawsHScrollSpeed>, AtOnce,     IfNonZero},
    {"ipawsHFontSize",          plain<&Info::ipawsHFontSize>,          whole<&State::ipawsHFontSize>,    AtOnce,     IfNonZero},
    {"feedRefreshDelay",        plain<&Info::feedRefreshDelay>,        whole<&State::feedRefreshDelay>,  AtOnce,     IfNonZero},
    {"sendHourlyReport",        plain<&Info::sendHourlyReport>,        whole<&State::sendHourlyReport>},
    {"throttleMultiplier",      plain<&Info::throttleMultiplier>,      throttle},
    {"maxAntiAliasingFontSize", plain<&Info::maxAntiAliasingFontSize>, whole<&State::maxAntiAliasingFontSize>},
    {"antiAliasingAmount",      plain<&Info::antiAliasingAmount>,      whole<&State::antiAliasingAmount>},
    {"fontSharpness",           plain<&Info::fontSharpness>,           whole<&State::fontSharpness>},
    {"rotation",                plain<&Info::rotation>,                whole<&State::rotation>,          AtOnce,     IfNonZero},
};
// clang-format on

void apply(Fresh moment, const Info& info, State& state) {
    for (const Setting& setting : settings) {
        if (setting.mirror && setting.fresh == moment)
            setting.mirror(state, setting.store(info));
    }
}

bool isTakenUp(Stored rule, const SqlValue& value) {
    return rule == Always || (rule == IfPresent ? !value.isNull() : isNonZero(value));
}

} // namespace

SqlFields columnsOf(const DisplayInfo& info) {
    SqlFields fields;
    for (const Setting& setting : settings)
        fields.emplace_back(setting.column, setting.store(info));
    return fields;
}

void applyAtOnce(const DisplayInfo& info, Properties& properties) {
    apply(AtOnce, info, properties);
    properties.ipawsEnabled = info.ipawsEnabled;
    if (info.endorsementHourly == 1)
        properties.endorsementHourly = true;
}

void applyOnceStored(const DisplayInfo& info, Properties& properties) {
    apply(OnceStored, info, properties);
    if (info.playerMode == "demo" || info.playerMode == "standby") {
        properties.commandsDelay = 2000;
        properties.brightnessDelay = 900'000;
        properties.reportingDelay = 600'000;
        properties.displayInfoDelay = 3'600'000;
        properties.checkInDelay = 120'000;
    } else {
        properties.endorsementHourly = info.endorsementHourly == 1;
    }
}

void restore(const SqlRow& row, Properties& properties) {
    properties.timeFormat = "hh:mm a";
    properties.dateFormat = "MM-dd-yyyy";
    properties.tempFormat = "F";
    properties.feedRefreshDelay = 10;

    for (const Setting& setting : settings) {
        const SqlValue* value = row.find(setting.column);
        if (setting.mirror && value && isTakenUp(setting.stored, *value))
            setting.mirror(properties, *value);
    }
    if (const SqlValue* serialID = row.find("displaySerialID"))
        text<&State::displaySerialID>(properties, *serialID);

    properties.endorsementPlayLength = std::max(8.0, properties.endorsementPlayLength);
    properties.endorsementDelay = std::max(600.0, properties.endorsementDelay);
    if (properties.playerMode.get() == "HTML5")
        properties.playerMode = "actual";
}

} // namespace signage::DisplaySettings
