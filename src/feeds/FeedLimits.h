#pragma once

#include <QString>

namespace signage {

/// Enough for a feed that declares a few characters of its own, too little to blow a document up.
inline constexpr int entityExpansionLimit = 16;

/// True for a well-formed document that can be read in time linear in its length. Anybody may have
/// written a feed, and the XML reader takes minutes over a megabyte of attributes on one element,
/// or of nested elements, during which the picture stands still. No real feed comes near the
/// limits.
bool isSafeToRead(const QString& document);

} // namespace signage
