#pragma once

namespace signage {

/// Tells the display loop when an item set aside plays after all: when the schedule has gone round
/// a whole rotation with nothing shown but what is set aside, since all that it offers now is set
/// aside or missing, and the screen must not stay dark for the list's sake. Without a rotation's
/// end to go by, many skips in a row tell the same.
class AsideFallback {
public:
    static constexpr int mostSkips = 40;

    /// Whether the item set aside that the loop has come to plays; if not, it is to be skipped.
    bool plays() {
        if (skipping && (rotationEnds >= 2 || skips >= mostSkips))
            return true;
        skipping = true;
        ++skips;
        return false;
    }

    /// Whether the loop is to tell each end of the rotation.
    bool watching() const { return skipping; }

    /// The rotation has nothing left. The first end may close a rotation partly shown; the second
    /// closes a whole one.
    void rotationEnded() { ++rotationEnds; }

    /// An item that is not set aside was shown.
    void shown() { *this = {}; }

private:
    bool skipping = false;
    int rotationEnds = 0;
    int skips = 0;
};

} // namespace signage
