#pragma once

#include "graphics/Group.h"
#include "graphics/text/TextFormat.h"

#include <memory>
#include <vector>

namespace signage {

class TextField;

/// "word" or "words" and "line" or "lines", in any letter case. Anything else is characters.
TextUnit textUnitNamed(const QString& name);

/// A copy of a text field in pieces that can move on their own. It takes the field's place on
/// screen and hides it; later changes to the field do not reach the copy.
class SplitText : public Group {
public:
    SplitText(TextField& field, TextUnit unit);

    /// In reading order. What is only blank makes no piece.
    std::vector<Visual*> pieces() const;

private:
    std::vector<std::unique_ptr<Visual>> parts;
};

} // namespace signage
