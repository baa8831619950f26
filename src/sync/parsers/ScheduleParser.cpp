#include "core/DateTimeFormatter.h"
#include "sync/parsers/Parsers.h"
#include "sync/parsers/ReplyLists.h"

namespace signage::ScheduleParser {

namespace {

struct Weekday {
    const char* code;
    const char* flag;
    const char* startTime;
    const char* endTime;
};

constexpr Weekday weekdays[] = {
    {"MON", "mon", "monStartTime", "monEndTime"}, {"TUE", "tue", "tueStartTime", "tueEndTime"},
    {"WED", "wed", "wedStartTime", "wedEndTime"}, {"THU", "thu", "thuStartTime", "thuEndTime"},
    {"FRI", "fri", "friStartTime", "friEndTime"}, {"SAT", "sat", "satStartTime", "satEndTime"},
    {"SUN", "sun", "sunStartTime", "sunEndTime"},
};

/// What the records of all the schedule's weekdays have in common.
std::optional<Schedule> readSchedule(const XmlElement& item, Instant now) {
    const std::optional<Instant> lastUpdated = dateTimeOf(item["lastUpdated"]);
    if (!lastUpdated || !item["startDateTime"].text() || !item["endDateTime"].text())
        return std::nullopt;
    Schedule schedule(now);
    schedule.instanceID = item["scheduleID"].toInt();
    schedule.orderID = item["position"].toInt();
    schedule.startDateTime = dateTimeOf(item["startDateTime"]);
    schedule.endDateTime = dateTimeOf(item["endDateTime"]);
    schedule.virtualDisplay = item["virtualDisplay"].toInt();
    schedule.maxRotationFrequency = item["rotationFrequency"].toInt();
    schedule.lastUpdate = static_cast<double>(toEpochMillis(*lastUpdated));
    schedule.loops = item["loops"].toInt();
    schedule.type = item["type"].text();
    schedule.sponsor = item["sponsor"].isTrue() ? 1 : 0;
    return schedule;
}

void addWeekdays(const XmlElement& item, Schedule schedule, std::vector<Schedule>& list) {
    for (const Weekday& day : weekdays) {
        if (!item[day.flag].isTrue())
            continue;
        const std::optional<QString> start = item[day.startTime].text();
        const std::optional<QString> end = item[day.endTime].text();
        if (!start || !end)
            return;
        schedule.weekday = day.code;
        schedule.dayStartingTime = DateTimeFormatter::parseSQLTimetoInt(*start);
        schedule.dayEndingTime = DateTimeFormatter::parseSQLTimetoInt(*end);
        list.push_back(schedule);
    }
}

} // namespace

std::vector<Schedule> parseSchedulesFromServer(const XmlElement& schedules,
                                               const XmlElement& packages, Instant now,
                                               LogDatabase& log) {
    if (!packages.present())
        return {};
    const auto packageOfSchedule = indexBy(itemsOf(packages, "mediaPackage"), "scheduleID");
    std::vector<Schedule> list;
    for (const XmlElement& item : expectItems(schedules, "schedule", log, 1136,
                                              "No Schedules to Parse or Received Bad Data")) {
        std::optional<Schedule> schedule = readSchedule(item, now);
        if (!schedule)
            continue;
        const auto package = packageOfSchedule.find(item["scheduleID"].toReal());
        if (package != packageOfSchedule.end())
            schedule->packageID = package->second["packageID"].toInt();
        addWeekdays(item, std::move(*schedule), list);
    }
    return list;
}

} // namespace signage::ScheduleParser
