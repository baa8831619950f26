#pragma once

#include <QByteArray>

namespace signage {

struct Utf8Markup {
    /// Valid UTF-8 without a byte order mark.
    QByteArray bytes;
    /// The encoding that the declaration names when it is one that cannot be decoded, so that the
    /// body was read as UTF-8 instead. Empty otherwise.
    QByteArray undecodable;
};

/// An XML body in UTF-8. It is decoded by its byte order mark, else by the `encoding` of its
/// declaration, else as UTF-8, with invalid bytes replaced. A body in UTF-8 already is not copied.
Utf8Markup inUtf8(const QByteArray& body);

} // namespace signage
