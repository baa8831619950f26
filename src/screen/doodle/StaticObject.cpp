#include "screen/doodle/StaticObject.h"

namespace signage {

QSizeF StaticObject::boxSize(const DoodleAsset& asset) const {
    return {asset.boundsWidth, asset.boundsHeight};
}

QStringList StaticObject::storiesOf(const QString& text) const {
    return {scrolling ? QString(15, u' ') + text + QString(30, u' ') : text};
}

void StaticObject::startBox() {
    removeCopies();
    appendCopy(pieces().first());
    if (scrolling)
        scrollerTimer.start();
}

} // namespace signage
