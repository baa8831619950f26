/*
 * Fills pies from the server's XML and finds a share by the name of its play group. The shares are
 * taken over in per cent, with no conversion here.
 */
#include "schedule/Pies.h"

#include "platform/XmlElement.h"

namespace signage {

void BasePie::parseFromServer(const XmlElement& element) {
    schoolPercentage = element["schoolPercentage"].toReal();
    cityPercentage = element["cityPercentage"].toReal();
    sponsorPercentage = element["sponsorPercentage"].toReal();
    adminPercentage = element["adminPercentage"].toReal();
}

void TransitoryPie::parseFromServer(const XmlElement& element) {
    // Neither method is virtual: a call through a `BasePie` reference would read the shares alone.
    BasePie::parseFromServer(element);
    entryID = element["entryID"].toInt();
    startTimeString = element["startTime"].text();
    endTimeString = element["endTime"].text();
}

double CurrentPie::getPercentageByName(QStringView name) const {
    static constexpr std::pair<QStringView, double CurrentPie::*> shares[] = {
        {u"city", &CurrentPie::cityPercentage},
        {u"school", &CurrentPie::schoolPercentage},
        {u"tarvine", &CurrentPie::adminPercentage},
        {u"sponsor", &CurrentPie::sponsorPercentage},
        {u"slot1", &CurrentPie::slot1},
        {u"slot2", &CurrentPie::slot2},
        {u"slot3", &CurrentPie::slot3},
        {u"slot4", &CurrentPie::slot4},
    };
    // The match is exact, so "City" gives 0 although "city" has a share.
    for (const auto& [group, share] : shares) {
        if (group == name)
            return this->*share;
    }
    return 0;
}

} // namespace signage
