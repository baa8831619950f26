#include "core/TimeZoneUtil.h"

#include "platform/Numbers.h"

namespace signage::TimeZoneUtil {

namespace {

struct ZoneName {
    const char* abbreviation;
    const char* designation;
};

// The server knows these spellings, "ASDT" among them. The first match wins.
constexpr ZoneName timeZoneAbbreviations[] = {
    {"HAST", "GMT-1000"}, {"HADT", "GMT-0900"}, {"AKST", "GMT-0900"}, {"ASDT", "GMT-0800"},
    {"PST", "GMT-0800"},  {"PDT", "GMT-0700"},  {"MST", "GMT-0700"},  {"MDT", "GMT-0600"},
    {"CST", "GMT-0600"},  {"CDT", "GMT-0500"},  {"EST", "GMT-0500"},  {"EDT", "GMT-0400"},
    {"AST", "GMT-0400"},  {"ADT", "GMT-0300"},  {"NST", "GMT-0330"},  {"NDT", "GMT-0230"},
    {"BST", "GMT+0100"},  {"GMT", "GMT+0000"},
};

int minutesWest(Instant instant) {
    return -toLocal(instant).utcOffsetMinutes;
}

QString designationOf(Instant now) {
    const double hoursWest = minutesWest(now) / 60.0;
    const double towardUtc = isObservingDTS(now) ? 0 : 1;
    if (hoursWest > 0 && hoursWest < 10)
        return "GMT-0" + numberText(hoursWest - towardUtc) + "00";
    if (hoursWest < 0 && hoursWest > -10)
        return "GMT+0" + numberText(-hoursWest - towardUtc) + "00";
    return "GMT+0000";
}

} // namespace

bool isObservingDTS(Instant now) {
    const int offset = minutesWest(now);
    return offset == minutesWest(fromLocal({2011, 8, 1})) &&
           offset != minutesWest(fromLocal({2011, 2, 1}));
}

QString getTimeZone(Instant now) {
    QString designation = designationOf(now);
    for (const ZoneName& zone : timeZoneAbbreviations) {
        if (designation == zone.designation)
            return zone.abbreviation;
    }
    return designation;
}

} // namespace signage::TimeZoneUtil
