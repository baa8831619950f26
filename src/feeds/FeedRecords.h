#pragma once

#include "platform/Time.h"

#include <QString>

namespace signage {

/// One named text.
struct BaseFeed {
    QString valueType;
    QString value;
};

/// One value of the current weather.
struct Observation : BaseFeed {};

/// One value of one forecast day.
struct Forecast : BaseFeed {
    Instant validFrom;
    /// The first moment at which it no longer holds.
    Instant validUntil;
};

/// A feed that a doodle names. Its value is empty until a fetch has succeeded.
struct CustomRSS : BaseFeed {
    int feedID = 0;
    QString url;
    /// When it is next due for a fetch.
    Instant expires;
};

} // namespace signage
