#pragma once

#include "core/Observed.h"

#include <QString>

#include <cstdint>

namespace signage {

/// The progress of the running download.
struct MediaLoadInformation {
    PropertyChangeSignal propertyChange;
    /// The file being fetched; "-none-" between downloads, and none before the first.
    Observed<std::optional<QString>> mediaAlias{propertyChange, "mediaAlias"};
    /// In bytes, as announced by the server.
    Observed<std::int64_t> totalSize{propertyChange, "totalSize"};
    Observed<std::int64_t> loadedSize{propertyChange, "loadedSize"};
};

} // namespace signage
