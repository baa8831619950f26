/*
 * Replaces a text field on screen with separately movable pieces of it, held by a group that takes
 * over the field's parent, position and size.
 */
#include "graphics/tween/SplitText.h"

#include "graphics/text/TextPiece.h"

namespace signage {

TextUnit textUnitNamed(const QString& name) {
    const QString unit = name.toLower();
    if (unit == "word" || unit == "words")
        return TextUnit::Words;
    if (unit == "line" || unit == "lines")
        return TextUnit::Lines;
    return TextUnit::Characters;
}

SplitText::SplitText(TextField& field, TextUnit unit) {
    setParentItem(field.parentItem());
    // Stacking orders siblings, so the group needs the field's parent first; a field without one
    // has no order to take over.
    if (parentItem())
        stackBefore(&field);
    setPos(field.pos());
    setSize(field.size());
    for (const TextRange range : field.ranges(unit))
        parts.push_back(std::make_unique<TextPiece>(field, range, this));
    field.setVisible(false);
}

std::vector<Visual*> SplitText::pieces() const {
    std::vector<Visual*> all;
    all.reserve(parts.size());
    for (const auto& part : parts)
        all.push_back(part.get());
    return all;
}

} // namespace signage
