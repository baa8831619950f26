#pragma once

#include <QString>

namespace signage {

/// Turns a piece of HTML into one line of plain text, in time linear in its length. Each tag, line
/// break and tab becomes a space, a "<" that is never closed ends the text, and character
/// references become their characters.
QString cleanStoryText(QStringView html);

/// Without the spaces, tabs, line breaks and form feeds at its ends.
QStringView trimStoryText(QStringView text);

} // namespace signage
