#pragma once

#include "platform/Time.h"

#include <QString>

namespace signage::TimeZoneUtil {

/// True while the zone is at its August offset and that differs from its February offset.
bool isObservingDTS(Instant now);

/// The name by which the server knows the device's zone. A North American zone has the same name
/// all year; a zone without a name gives a designation such as "GMT+0200".
QString getTimeZone(Instant now);

} // namespace signage::TimeZoneUtil
