#pragma once

namespace signage {

class Clock;
class DecoderPool;
class Diagnostics;
class FontLibrary;

/// What the views of one stage share. The stage hands it out and must outlive them.
struct GraphicsContext {
    Clock& clock;
    Diagnostics& diagnostics;
    FontLibrary& fonts;
    DecoderPool& decoders;
};

} // namespace signage
