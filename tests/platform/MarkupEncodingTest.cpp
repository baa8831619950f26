/*
 * Checks that inUtf8() turns a reply body of whatever encoding into valid UTF-8 and names a
 * declared encoding it cannot decode. A table pairs raw bytes with the text expected and that
 * name, which is empty where nothing stood in the way.
 */
#include "platform/MarkupEncoding.h"

#include "support/Printers.h"

#include <QStringEncoder>

#include <gmock/gmock.h>

namespace signage {
namespace {

// With marked false the byte order mark is left out, so the encoding has to be told from the bytes
// themselves.
QByteArray encoded(const QString& text, QStringConverter::Encoding encoding, bool marked = true) {
    QStringEncoder encoder(encoding, marked ? QStringConverter::Flag::WriteBom
                                            : QStringConverter::Flag::Default);
    return encoder(text);
}

TEST(MarkupEncoding, DecodesByMarkThenDeclarationThenAsUtf8) {
    const auto declaring = [](const char* name, const QByteArray& rest) {
        return "<?xml version='1.0' encoding='" + QByteArray(name) + "'?>" + rest;
    };
    const QString cafe = "<a>Café</a>";
    // A mark outranks the declaration, as the second row shows. Byte 80 under iso-8859-1 becomes
    // the euro sign, which is its meaning in windows-1252. A declaration of UTF-16 that is itself
    // readable as single bytes cannot be true, so UTF-8 applies.
    const std::tuple<QByteArray, QString, QByteArray> cases[] = {
        {cafe.toUtf8(), cafe, ""},
        {"\xEF\xBB\xBF" + declaring("ISO-8859-1", "<a>\xC3\xA9</a>"),
         "<?xml version='1.0' encoding='ISO-8859-1'?><a>é</a>", ""},
        {encoded(cafe, QStringConverter::Utf16LE), cafe, ""},
        {encoded(cafe, QStringConverter::Utf16BE), cafe, ""},
        {encoded(cafe, QStringConverter::Utf16BE, false), cafe, ""},
        {declaring("iso-8859-1", "<a>\xE9 \x80</a>"), declaring("iso-8859-1", "<a>é €</a>"), ""},
        {declaring("windows-1252", "\x93\xE9\x94"), declaring("windows-1252", "“é”"), ""},
        {declaring("KOI8-R", "\xC1"), declaring("KOI8-R", "а"), ""},
        {declaring("UTF-16", "é"), declaring("UTF-16", "é"), ""},
        {declaring("x-private", "\xC3\xA9\xE9"), declaring("x-private", "é\uFFFD"), "x-private"},
        {"  <a>caf\xE9</a>", "  <a>caf\uFFFD</a>", ""},
    };
    for (const auto& [body, text, undecodable] : cases) {
        const Utf8Markup markup = inUtf8(body);
        EXPECT_TRUE(markup.bytes.isValidUtf8()) << body.toStdString();
        EXPECT_EQ(QString::fromUtf8(markup.bytes), text) << body.toStdString();
        EXPECT_EQ(markup.undecodable, undecodable) << body.toStdString();
    }
}

} // namespace
} // namespace signage
