#include "sync/parsers/ReplyLists.h"

#include "core/DateTimeFormatter.h"
#include "store/LogDatabase.h"

#include <algorithm>
#include <cmath>

namespace signage {

bool holdsItems(const XmlElement& container, std::string_view name) {
    return std::ranges::any_of(container.all(name), &XmlElement::present);
}

std::vector<XmlElement> itemsOf(const XmlElement& container, std::string_view name) {
    std::vector<XmlElement> items = container.all(name);
    std::erase_if(items, [](const XmlElement& item) { return !item.hasChildren(); });
    return items;
}

std::vector<XmlElement> expectItems(const XmlElement& container, std::string_view name,
                                    LogDatabase& log, int code, const char* message) {
    if (container.present() && !holdsItems(container, name))
        log.addCriticalError(code, message);
    return itemsOf(container, name);
}

std::unordered_map<double, XmlElement> indexBy(const std::vector<XmlElement>& items,
                                               std::string_view key) {
    std::unordered_map<double, XmlElement> index;
    for (const XmlElement& item : items) {
        if (const double number = item[key].toReal(); !std::isnan(number))
            index.try_emplace(number, item);
    }
    return index;
}

std::optional<Instant> dateTimeOf(const XmlElement& element) {
    return DateTimeFormatter::parseSQLDateTimeToDate(element.text().value_or(""));
}

} // namespace signage
