#pragma once

namespace signage {

class Diagnostics;
class SqlConnection;
struct Media;

/// Makes a doodle of a media that has stored layers: bottom first, each with its animation steps.
/// A layer or step that cannot be read is reported and left out.
void addDoodleLayers(Media& media, SqlConnection& connection, Diagnostics& diagnostics);

} // namespace signage
