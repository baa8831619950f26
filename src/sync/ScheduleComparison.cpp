#include "sync/ScheduleComparison.h"

#include "platform/Numbers.h"
#include "store/LogDatabase.h"

#include <cmath>
#include <unordered_map>

namespace signage {

namespace {

/// Reads the fields of 2021-03-04 05:06:07 by position, whatever separates them.
std::optional<Instant> remoteTime(const XmlElement& lastUpdate) {
    const std::optional<QString> text = lastUpdate.text();
    bool readable = text.has_value();
    const auto field = [&](int from, int length) {
        const double number = toNumber(text.value_or("").mid(from, length));
        readable = readable && !std::isnan(number);
        return toInt32(number);
    };
    const LocalTime time{field(0, 4),  field(5, 2),  field(8, 2),
                         field(11, 2), field(14, 2), field(17, 2)};
    return readable ? std::optional(fromLocal(time)) : std::nullopt;
}

} // namespace

QStringList compareSchedules(const std::vector<XmlElement>& remote, const SqlRows& stored,
                             LogDatabase& log) {
    QStringList reasons;
    if (remote.size() != stored.size()) {
        reasons.append(QString("Remote Schedule Length is %1 Local Schedule Length is %2")
                           .arg(remote.size())
                           .arg(stored.size()));
    }

    std::unordered_map<double, std::vector<const SqlRow*>> storedByID;
    for (const SqlRow& row : stored)
        storedByID[row["instanceID"].toReal()].push_back(&row);

    for (const XmlElement& entry : remote) {
        const auto found = storedByID.find(entry["instanceID"].toReal());
        if (found == storedByID.end()) {
            reasons.append("Could not match Any Schedules");
            continue;
        }
        const QString id = numberText(found->first);
        const std::optional<Instant> lastUpdate = remoteTime(entry["lastUpdate"]);
        for (const SqlRow* row : found->second) {
            if (lastUpdate != (*row)["lastUpdate"].toInstant()) {
                reasons.append("Schedule " + id + " Timestamp MisMatch");
                log.writeLog(1073, "Schedule Verification: Schedule MisMatch - InstanceID: " + id);
            }
            if ((*row)["ready"].toInt() == 0) {
                reasons.append("Schedule " + id + " is NOT READY");
                log.writeLog(1073,
                             "Schedule Verification: Scheduled Item NOT READY - InstanceID: " + id);
            }
        }
    }
    return reasons;
}

} // namespace signage
