#pragma once

#include <QString>

namespace signage {

class Diagnostics;
class Properties;

/// The program's version: three numbers separated by points.
QString versionNumber();

/// Tells tools outside the player which major version runs.
class VersionWriter {
public:
    VersionWriter(const Properties& properties, Diagnostics& diagnostics)
        : properties(properties), diagnostics(diagnostics) {}

    /// Rewrites "player.txt" in the documents folder. A failure is reported and goes no further.
    void outputVersionData() const;

private:
    const Properties& properties;
    Diagnostics& diagnostics;
};

} // namespace signage
