#include "content/AntiAliasingSettings.h"

#include "core/Properties.h"
#include "graphics/text/FontLibrary.h"

namespace signage {

void registerAntiAliasingTables(const Properties& properties, FontLibrary& fonts) {
    const int sizes = properties.maxAntiAliasingFontSize;
    if (sizes < 8)
        return;

    const double cutoff = properties.antiAliasingAmount / 10.0;
    AntiAliasingTable table;
    for (int size = 0; size < sizes; ++size)
        table.push_back({size, cutoff, -cutoff});

    for (const QString& name : FontLibrary::names()) {
        if (name != "LEDfont")
            fonts.setAntiAliasingTable(name, table);
    }
}

} // namespace signage
