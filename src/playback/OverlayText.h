#pragma once

#include "platform/Time.h"

#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>

namespace signage {

class Properties;

/// What the overlay of one feed type is made of. The parts are joined by blanks.
struct OverlayKind {
    const char* feedType;
    bool date = false;
    bool time = false;
    bool temperature = false;
    bool alias = false;

    /// Such a text is kept up to date; the others stay as they were when their item began.
    bool followsClock() const { return date || time; }
};

/// Null for "null" and for every other feed type that names no overlay.
const OverlayKind* findOverlayKind(const std::optional<QString>& feedType);

struct OverlaySources {
    Instant now;
    /// Gives the weather's temperature in degrees Fahrenheit, or any text that is no number.
    std::function<QString()> currentTempF;
    /// Whether the date and the time get a line each.
    bool roomForTwoLines = true;
    /// The shape to which an alias of several words is broken. An empty one breaks no line.
    QSizeF aliasShape;
};

QString overlayText(const OverlayKind& kind, const Properties& properties,
                    const OverlaySources& sources);

} // namespace signage
