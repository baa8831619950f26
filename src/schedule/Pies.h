#pragma once

#include <QString>

#include <optional>

namespace signage {

class XmlElement;

/// The shares of the four main play groups: per cent on their way from the server into the store,
/// fractions of 1 once read back.
struct BasePie {
    double schoolPercentage = 0.25;
    double cityPercentage = 0.25;
    double sponsorPercentage = 0.25;
    /// The share of the group "tarvine".
    double adminPercentage = 0.25;

    void parseFromServer(const XmlElement& element);
};

/// Replaces the base pie during a window of every day.
struct TransitoryPie : BasePie {
    int entryID = -1;
    /// The first and the last second of the window, such as "06:00:00".
    std::optional<QString> startTimeString;
    std::optional<QString> endTimeString;

    void parseFromServer(const XmlElement& element);
};

/// The pie in force, with the sponsors' slices cut out of their groups.
struct CurrentPie : BasePie {
    CurrentPie() = default;
    explicit CurrentPie(const BasePie& shares) : BasePie(shares) {}

    double slot1 = 0;
    double slot2 = 0;
    double slot3 = 0;
    double slot4 = 0;

    /// 0 for a name that is no play group's.
    double getPercentageByName(QStringView name) const;
};

} // namespace signage
