#pragma once

#include <QStringView>

#include <optional>

namespace signage {

/// No reference that has a value is longer than this.
inline constexpr qsizetype longestCharacterReference = 10;

/// The character for a reference such as "&eacute;" or "&#39;": the names of HTML 4 and the decimal
/// numbers up to 591. None for every other reference and for the invisible characters.
std::optional<char16_t> characterFor(QStringView reference);

} // namespace signage
