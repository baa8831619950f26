#pragma once

#include "core/Animation.h"
#include "core/Normalised.h"
#include "platform/Numbers.h"

#include <cmath>
#include <vector>

namespace signage {

/// One layer of a composed screen. Positions and sizes are in the doodle's design pixels.
struct DoodleAsset {
    static double zeroForNaN(double length) { return std::isnan(length) ? 0 : length; }
    static std::optional<QString> charsForLetter(std::optional<QString> unit) {
        return unit == "letter" ? "chars" : std::move(unit);
    }

    int entityID = -1;
    /// The `mediaID` of the doodle.
    int doodleID = -1;
    /// The highest number lies at the bottom.
    int layerID = -1;
    int x = -1;
    int y = -1;
    int width = -1;
    int height = -1;
    /// In the server's letter case, on which some readers depend.
    std::optional<QString> type = "none";
    std::optional<QString> text = "";
    std::optional<QString> mediaAlias = "";
    /// The locator of the local file.
    std::optional<QString> mediaFileLocation;
    std::optional<QString> mediaFileName;
    std::optional<QString> mediaThumbnailFileName;
    /// The server folder that holds the file.
    std::optional<QString> remoteFileLocation;
    std::optional<QString> dynamicTextType = "none";
    int dynamicText = 0;
    std::optional<QString> dynamicFormat = "none";
    std::optional<QString> fontFamily = "";
    int fontSize = -1;
    std::uint32_t fontColor = 0;
    bool bold = false;
    bool italic = false;
    int outlineSize = -1;
    std::uint32_t outlineColor = 0;
    double opacity = 1;
    int formatVersion = 1;
    double boundsX = notANumber;
    double boundsY = notANumber;
    double boundsWidth = notANumber;
    double boundsHeight = notANumber;
    int feedID = 0;
    bool scrolling = false;
    int scrollSpeed = 0;
    /// A custom feed's address, or the name of a general feed's value.
    std::optional<QString> value;
    int backgroundColor = 0;
    std::optional<QString> effect;
    int videoRepeats = 1;
    int videoAutoPlay = 1;
    Normalised<std::optional<QString>, charsForLetter> textSplitType{"chars"};
    std::optional<QString> blendMode = "normal";
    Normalised<double, zeroForNaN> mediaPlayLength{-1};
    Normalised<double, zeroForNaN> timelinePlayLength{-1};
    /// The absolute path of the local file.
    std::optional<QString> androidFileLocation = "";
    std::vector<Animation> animations;

    bool operator==(const DoodleAsset&) const = default;
};

} // namespace signage
