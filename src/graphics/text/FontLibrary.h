#pragma once

#include <QFont>
#include <QHash>
#include <QStringList>

#include <vector>

namespace signage {

/// Where a glyph's edge ends inside and outside its outline, in pixels, at one font size.
struct AntiAliasingEntry {
    int fontSize = 0;
    double insideCutoff = 0;
    double outsideCutoff = 0;

    bool operator==(const AntiAliasingEntry&) const = default;
};

using AntiAliasingTable = std::vector<AntiAliasingEntry>;

/// A face ready for laying out. Text is shaped once at `referenceSize` and scaled from there.
struct Face {
    static constexpr int referenceSize = 128;

    /// The embedded font that serves the name asked for.
    QString name;
    QFont font;
    /// As parts of the font size.
    double ascent = 0;
    double descent = 0;
    /// Drawn on a pixel grid, so that glyphs must start on whole pixels.
    bool pixelFace = false;
    /// Styles that the font lacks, to be added to its outlines.
    bool emboldened = false;
    bool slanted = false;
};

/// The embedded fonts and their anti-aliasing tables. A face is loaded when it is first used.
/// Names are matched in any letter case.
class FontLibrary {
public:
    FontLibrary() = default;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    static QStringList names();

    /// A name that is not embedded gives its family's plain face, made bold or slanted as its
    /// trailing "b", "i" or "bi" asks, or else "arial".
    Face face(const QString& name);

    /// Replaces the font's table. Texts drawn from now on use it.
    void setAntiAliasingTable(const QString& name, AntiAliasingTable table);

    /// Empty when the font has none.
    AntiAliasingTable antiAliasingTable(const QString& name) const;

private:
    QString load(const char* file);

    QHash<QString, int> loadedFiles;
    QHash<QString, Face> faces;
    QHash<QString, AntiAliasingTable> tables;
};

} // namespace signage
