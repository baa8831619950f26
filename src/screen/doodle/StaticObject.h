#pragma once

#include "screen/doodle/ScrollingText.h"

namespace signage {

/// A feed box that shows its whole text as one story in the record's bounds box: standing, or
/// crawling when the record says so.
class StaticObject final : public ScrollingText {
public:
    using ScrollingText::ScrollingText;

private:
    QSizeF boxSize(const DoodleAsset& asset) const override;
    QStringList storiesOf(const QString& text) const override;
    void startBox() override;
};

} // namespace signage
