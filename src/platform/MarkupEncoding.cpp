#include "platform/MarkupEncoding.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace signage {

namespace {

/// A body ends where it ends: bytes cut off there are not kept back for more.
constexpr auto wholeBody = QStringConverter::Flag::Stateless;

/// The name in the body's declaration, or empty.
QByteArray declaredEncoding(const QByteArray& body) {
    static const QRegularExpression declaration(
        R"(\A\s*<\?xml\s[^>]*?\bencoding\s*=\s*["']([A-Za-z][A-Za-z0-9._:-]*)["'])");
    // A declaration comes first, so a long body is not looked at whole.
    const QRegularExpressionMatch match = declaration.match(QString::fromLatin1(body.left(512)));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

/// A declaration that was read byte by byte cannot be right about a wider encoding, and ASCII is
/// part of UTF-8.
bool readsAsUtf8(const QByteArray& name) {
    const auto builtIn = QStringConverter::encodingForName(name.constData());
    return name.compare("us-ascii", Qt::CaseInsensitive) == 0 ||
           (builtIn && *builtIn != QStringConverter::Latin1);
}

/// What is declared as Latin-1 is mostly Windows-1252, which has quotation marks and dashes in
/// place of unused control characters.
QStringDecoder decoderFor(const QByteArray& name) {
    static const QRegularExpression western(
        R"(\A(iso[-_]?8859-1|latin-?1|l1|windows-1252|cp1252)\z)",
        QRegularExpression::CaseInsensitiveOption);
    if (!western.match(QString::fromLatin1(name)).hasMatch())
        return QStringDecoder(name.constData(), wholeBody);
    // Qt knows Windows-1252 only when built with ICU.
    QStringDecoder decoder("windows-1252", wholeBody);
    return decoder.isValid() ? std::move(decoder)
                             : QStringDecoder(QStringConverter::Latin1, wholeBody);
}

QByteArray decoded(QStringDecoder& decoder, const QByteArray& body) {
    return QString(decoder(body)).toUtf8();
}

QByteArray fromUtf8(const QByteArray& body) {
    QStringDecoder decoder(QStringConverter::Utf8, wholeBody);
    return body.isValidUtf8() && !body.startsWith("\xEF\xBB\xBF") ? body : decoded(decoder, body);
}

} // namespace

Utf8Markup inUtf8(const QByteArray& body) {
    // Without a mark, a first '<' in two or four bytes tells the width and byte order as well.
    if (const auto marked = QStringConverter::encodingForData(body, u'<')) {
        QStringDecoder decoder(*marked, wholeBody);
        return {*marked == QStringConverter::Utf8 ? fromUtf8(body) : decoded(decoder, body)};
    }
    const QByteArray declared = declaredEncoding(body);
    if (declared.isEmpty() || readsAsUtf8(declared))
        return {fromUtf8(body)};
    QStringDecoder decoder = decoderFor(declared);
    if (!decoder.isValid())
        return {fromUtf8(body), declared};
    return {decoded(decoder, body)};
}

} // namespace signage
