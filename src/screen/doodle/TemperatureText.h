#pragma once

#include <QString>

namespace signage {

class Properties;

/// What a live temperature text shows in `unit`, "C" or another. The value is `currentTempF`, or in
/// demo mode the first demo condition; one that is no number shows as a dash.
QString doodleTemperatureText(const QString& unit, const QString& currentTempF,
                              const Properties& properties);

} // namespace signage
