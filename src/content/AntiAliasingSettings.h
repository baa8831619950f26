#pragma once

namespace signage {

class FontLibrary;
class Properties;

/// Gives every embedded font but "LEDfont" the anti-aliasing table that the display's settings
/// describe. A largest size below 8 leaves the tables as they are.
void registerAntiAliasingTables(const Properties& properties, FontLibrary& fonts);

} // namespace signage
