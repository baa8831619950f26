#pragma once

#include "schedule/PackageSelector.h"
#include "support/ScheduleRows.h"
#include "support/StoreFixture.h"

namespace signage {

struct SelectionFixture : StoreFixture {
    /// The instance IDs of the next basic selections, with 0 for none.
    std::vector<int> next(int count) {
        std::vector<int> instances;
        while (count-- > 0)
            instances.push_back(instanceOf(selector.getNextBasicAd()));
        return instances;
    }

    static int instanceOf(const std::optional<MediaPackage>& package) {
        return package ? toInt32(package->instanceID) : 0;
    }

    /// On the Monday on which the clock starts.
    void setTime(int hour, int minute = 0, int second = 0, int millisecond = 0) {
        clock.setWallClock(fromLocal({2024, 6, 3, hour, minute, second, millisecond}));
    }

    /// One expression over Monday's row of each schedule.
    QStringList monday(const std::string& expression) {
        return selectTexts(connection, "SELECT " + expression +
                                           " FROM basic_advertisements "
                                           "WHERE weekday = 'MON' ORDER BY instanceID");
    }

    std::map<QString, std::optional<QString>> readings;
    PackageSelector selector{platform, properties, connection, log,
                             [this](const QString& name) { return readings[name]; }};
};

} // namespace signage
