#pragma once

#include "platform/Time.h"
#include "platform/XmlElement.h"

#include <unordered_map>

namespace signage {

class LogDatabase;

/// True when the container holds an element of that name that is not empty.
bool holdsItems(const XmlElement& container, std::string_view name);

/// The container's items in reply order, without those that hold no elements.
std::vector<XmlElement> itemsOf(const XmlElement& container, std::string_view name);

/// As `itemsOf`; a container that holds something, but no such item, is a critical error.
std::vector<XmlElement> expectItems(const XmlElement& container, std::string_view name,
                                    LogDatabase& log, int code, const char* message);

/// For each number that the items hold under `key`, the first item that holds it.
std::unordered_map<double, XmlElement> indexBy(const std::vector<XmlElement>& items,
                                               std::string_view key);

/// None unless the element reads like 2020-09-13 12:26:40, which is local time.
std::optional<Instant> dateTimeOf(const XmlElement& element);

} // namespace signage
