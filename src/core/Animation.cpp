#include "core/Animation.h"

#include "platform/SqlValue.h"
#include "platform/XmlElement.h"

namespace signage {

namespace {

template <typename Source>
Animation readAnimation(const Source& source) {
    return {.animationID = source["animationID"].toInt(),
            .identifier = source["identifier"].text(),
            .position = source["position"].toInt(),
            .name = source["name"].text(),
            .playLength = source["playLength"].toReal(),
            .category = source["category"].toInt(),
            .doodleAssetID = source["doodleAssetID"].toInt(),
            .doodleID = source["doodleID"].toInt()};
}

} // namespace

void Animation::parseFromServer(const XmlElement& element) {
    *this = readAnimation(element);
}

void Animation::parseFromLocal(const SqlRow& row) {
    *this = readAnimation(row);
}

Animation Animation::produceBlankHideEffect() {
    return {.animationID = 8, .identifier = "delay", .name = "Hide", .playLength = 0};
}

} // namespace signage
