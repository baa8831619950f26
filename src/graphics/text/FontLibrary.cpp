#include "graphics/text/FontLibrary.h"

#include <QFontDatabase>
#include <QResource>

#include <stdexcept>

// Names the resources, which a static library would otherwise lose. It only works outside a
// namespace.
static void linkFontResources() {
    Q_INIT_RESOURCE(fonts);
}

namespace signage {
namespace {

struct Metrics {
    double ascent;
    double descent;
};

struct EmbeddedFont {
    const char* name;
    const char* file;
    /// What the file is among those of its family: bold, italic, condensed.
    const char* style;
    Metrics metrics;
    bool pixelFace = false;
};

// Content is designed for the line metrics customary for each name, whichever face draws it.
constexpr Metrics arial{0.905, 0.212};
constexpr Metrics georgia{0.917, 0.219};
constexpr Metrics tahoma{1.0, 0.207};
constexpr Metrics verdana{1.005, 0.21};
constexpr Metrics poster{0.92, 0.23};
constexpr Metrics led{0.875, 0.125};

// The build embeds every file that this table names.
constexpr EmbeddedFont embeddedFonts[] = {
    {"arial", "LiberationSans-Regular.ttf", "", arial},
    {"arialb", "LiberationSans-Bold.ttf", "b", arial},
    {"ariali", "LiberationSans-Italic.ttf", "i", arial},
    {"arialbi", "LiberationSans-BoldItalic.ttf", "bi", arial},
    {"broadway", "LeagueSpartan-Bold.otf", "b", poster},
    {"comic", "ComicNeue-Bold.otf", "b", {1.102, 0.291}},
    {"cooper", "texgyrebonum-bold.otf", "b", poster},
    {"georgia", "CharisSIL-Regular.ttf", "", georgia},
    {"georgiab", "CharisSIL-Bold.ttf", "b", georgia},
    {"georgiai", "CharisSIL-Italic.ttf", "i", georgia},
    {"georgiabi", "CharisSIL-BoldItalic.ttf", "bi", georgia},
    {"impact", "texgyreheroscn-bold.otf", "b", {1.009, 0.211}},
    {"LEDfont", "Px_ATI_SmallW_6x8.ttf", "", led, true},
    {"led8", "Px_ATI_SmallW_6x8.ttf", "", led, true},
    {"led16", "Px_ATI_SmallW_6x8.ttf", "", led, true},
    {"lucidacalligraphy", "texgyrechorus-mediumitalic.otf", "i", {1.0, 0.33}},
    {"stencil", "BebasNeue-Bold.otf", "b", poster},
    {"tahoma", "DejaVuSansCondensed.ttf", "c", tahoma},
    {"tahomab", "DejaVuSansCondensed-Bold.ttf", "bc", tahoma},
    {"verdana", "DejaVuSans.ttf", "", verdana},
    {"verdanab", "DejaVuSans-Bold.ttf", "b", verdana},
    {"verdanai", "DejaVuSans-Oblique.ttf", "i", verdana},
    {"verdanabi", "DejaVuSans-BoldOblique.ttf", "bi", verdana},
};

const EmbeddedFont* embedded(const QString& name) {
    for (const auto& font : embeddedFonts) {
        if (name.compare(QLatin1String(font.name), Qt::CaseInsensitive) == 0)
            return &font;
    }
    return nullptr;
}

/// An embedded font, and the style that has to be added to it.
struct Choice {
    const EmbeddedFont* font;
    QString addedStyle;
};

Choice choose(const QString& name) {
    if (const auto* font = embedded(name))
        return {font, {}};
    for (const QString style : {"i", "b", "bi"}) {
        if (!name.endsWith(style))
            continue;
        if (const auto* plain = embedded(name.chopped(style.size())))
            return {plain, style};
    }
    return {embedded("arial"), {}};
}

} // namespace

FontLibrary::~FontLibrary() {
    for (const int id : loadedFiles)
        QFontDatabase::removeApplicationFont(id);
}

QStringList FontLibrary::names() {
    QStringList result;
    for (const auto& font : embeddedFonts)
        result.append(font.name);
    return result;
}

Face FontLibrary::face(const QString& name) {
    const QString key = name.toLower();
    if (const auto known = faces.constFind(key); known != faces.cend())
        return *known;

    const auto [source, addedStyle] = choose(key);
    const QString ownStyle = source->style;
    QFont font(load(source->file));
    font.setPixelSize(Face::referenceSize);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(ownStyle.contains('b'));
    font.setItalic(ownStyle.contains('i'));
    if (ownStyle.contains('c'))
        font.setStretch(QFont::SemiCondensed);
    // Any letter spacing switches ligatures off, which could not be split into their characters.
    if (!source->pixelFace)
        font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0 / 64);

    return *faces.insert(key, {.name = source->name,
                               .font = font,
                               .ascent = source->metrics.ascent,
                               .descent = source->metrics.descent,
                               .pixelFace = source->pixelFace,
                               .emboldened = addedStyle.contains('b'),
                               .slanted = addedStyle.contains('i') && !font.italic()});
}

void FontLibrary::setAntiAliasingTable(const QString& name, AntiAliasingTable table) {
    tables[name.toLower()] = std::move(table);
}

AntiAliasingTable FontLibrary::antiAliasingTable(const QString& name) const {
    return tables.value(name.toLower());
}

QString FontLibrary::load(const char* file) {
    if (!loadedFiles.contains(file)) {
        linkFontResources();
        // The data is stored uncompressed, so it is used in place and paged in as needed.
        const QResource resource(QStringLiteral(":/fonts/") + file);
        const int id = QFontDatabase::addApplicationFontFromData(resource.uncompressedData());
        if (id < 0)
            throw std::runtime_error(std::string("Cannot load the embedded font ") + file);
        loadedFiles.insert(file, id);
    }
    return QFontDatabase::applicationFontFamilies(loadedFiles.value(file)).value(0);
}

} // namespace signage
