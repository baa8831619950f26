#pragma once

#include <QString>

#include <optional>

namespace signage {

class SqlRow;
class XmlElement;

/// One step of a doodle asset's timeline.
struct Animation {
    int animationID = -1;
    /// The name of the effect.
    std::optional<QString> identifier = "none";
    int position = 0;
    std::optional<QString> name = "Unknown";
    /// In seconds.
    double playLength = 2;
    /// -1 is the opening wait, 1 the first step, 2 the last; anything else lies between.
    int category = -1;
    int doodleAssetID = -1;
    int doodleID = -1;

    /// Both replace every field, also with what an absent value reads as.
    void parseFromServer(const XmlElement& element);
    void parseFromLocal(const SqlRow& row);

    /// The opening wait, of no length, for an asset that has none.
    static Animation produceBlankHideEffect();

    bool operator==(const Animation&) const = default;
};

} // namespace signage
