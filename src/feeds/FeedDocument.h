#pragma once

#include <QByteArray>
#include <QString>

namespace signage {

/// Stands between the stories of a feed's text.
inline constexpr QLatin1String storySeparator("[|]");

/// The first ten stories of an RSS 2.0 or Atom document in UTF-8, as plain text. Empty when the
/// document is malformed, is not safe to read or has no story.
///
/// A query in `address` filters RSS items: an item is taken once for each name=value pair that
/// equals one of its child elements.
QString readFeedText(const QByteArray& document, const QString& address);

} // namespace signage
