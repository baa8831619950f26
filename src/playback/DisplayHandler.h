#pragma once

namespace signage {

/// What the rest of the player may ask of a display loop.
class DisplayHandler {
public:
    virtual ~DisplayHandler() = default;

    virtual void startDisplayHandler() {}

    /// Halts the loop and lets go of every media file, so that the files can be deleted.
    virtual void stopCurrentlyPlayingMediaFile() {}

    /// Lets a halted loop run on.
    virtual void restartPlayingMediaFile() {}
};

} // namespace signage
