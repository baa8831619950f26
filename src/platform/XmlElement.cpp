#include "platform/XmlElement.h"

#include "platform/Numbers.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace signage {

namespace {

constexpr int none = -1;

// Several times the largest real reply; keeps a body of tiny elements from filling the memory.
constexpr std::size_t maxElements = 4'000'000;

/// Windows-1252 is Latin-1 with quotation marks and dashes in place of unused control characters.
/// Qt knows it only when built with ICU.
QString fromWesternEncoding(const QByteArray& body) {
    QStringDecoder decoder("windows-1252");
    return decoder.isValid() ? QString(decoder(body)) : QString::fromLatin1(body);
}

/// The body as text without its declaration, or nothing when the declaration is unusable.
std::optional<QString> decode(const QByteArray& body) {
    QStringDecoder decoder(
        QStringConverter::encodingForData(body).value_or(QStringConverter::Utf8));
    QString text = QString(decoder(body)).trimmed();
    if (!text.startsWith("<?xml"))
        return text;

    static const QRegularExpression declaration(
        R"(\A<\?xml(?:[^>]*?encoding\s*=\s*["']([\w.-]+)["'])?[^>]*\?>)");
    const QString encoding = declaration.match(text).captured(1).toLower();
    if (encoding == "iso-8859-1" || encoding == "latin1" || encoding == "windows-1252")
        text = fromWesternEncoding(body).trimmed();
    const QRegularExpressionMatch match = declaration.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return text.mid(match.capturedLength());
}

} // namespace

/// Flat, so that neither reading nor destroying it recurses.
struct XmlElement::Document {
    struct Node {
        QString text;
        int name = none;
        int firstChild = none;
        int nextSibling = none;
    };

    std::vector<Node> nodes;
    std::vector<std::string> names;
};

XmlElement::XmlElement(std::shared_ptr<const Document> document, int index)
    : document(std::move(document)), index(index) {}

XmlElement XmlElement::parse(const QByteArray& body) {
    const std::optional<QString> content = decode(body);
    if (!content)
        return {};

    // The wrapper lets several top-level elements through the reader.
    QXmlStreamReader reader("<reply>" + *content + "</reply>");
    reader.setNamespaceProcessing(false);

    struct Open {
        int node;
        int lastChild = none;
    };
    std::vector<Open> open;
    QHash<QString, int> nameIndex;
    auto document = std::make_shared<Document>();
    auto& nodes = document->nodes;

    while (!reader.atEnd() && nodes.size() <= maxElements) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString name = reader.qualifiedName().toString();
            const int nameCount = static_cast<int>(document->names.size());
            const int known = nameIndex.value(name, nameCount);
            if (known == nameCount) {
                nameIndex.insert(name, known);
                document->names.push_back(name.toStdString());
            }
            const int added = static_cast<int>(nodes.size());
            nodes.push_back({.name = known});
            if (!open.empty()) {
                Open& parent = open.back();
                (parent.lastChild == none ? nodes[parent.node].firstChild
                                          : nodes[parent.lastChild].nextSibling) = added;
                parent.lastChild = added;
            }
            open.push_back({added});
        } else if (reader.isEndElement()) {
            Document::Node& closed = nodes[open.back().node];
            const bool blank = QStringView(closed.text).trimmed().isEmpty();
            if (open.size() == 1 && !blank)
                return {};
            if (blank || closed.firstChild != none)
                closed.text = QString();
            open.pop_back();
        } else if (reader.isCharacters() && !open.empty()) {
            nodes[open.back().node].text += reader.text();
        } else if (reader.isDTD()) {
            // The reader lets a document type pass even here, inside the wrapper.
            return {};
        }
    }
    if (reader.hasError() || !reader.atEnd() || nodes.size() < 2)
        return {};
    return {std::move(document), 0};
}

int XmlElement::nextNamed(int from, std::string_view name) const {
    while (from != none && document->names[document->nodes[from].name] != name)
        from = document->nodes[from].nextSibling;
    return from;
}

XmlElement XmlElement::operator[](std::string_view path) const {
    if (!exists())
        return {};
    const std::size_t point = path.find('.');
    const int found = nextNamed(document->nodes[index].firstChild, path.substr(0, point));
    if (found == none)
        return {};
    const XmlElement child(document, found);
    return point == std::string_view::npos ? child : child[path.substr(point + 1)];
}

std::vector<XmlElement> XmlElement::all(std::string_view path) const {
    const XmlElement first = (*this)[path];
    if (!first.exists())
        return {};
    const std::string& name = document->names[document->nodes[first.index].name];
    std::vector<XmlElement> found;
    for (int at = first.index; at != none; at = nextNamed(document->nodes[at].nextSibling, name))
        found.push_back({document, at});
    return found;
}

bool XmlElement::hasChildren() const {
    return exists() && document->nodes[index].firstChild != none;
}

std::optional<QString> XmlElement::text() const {
    if (!exists() || document->nodes[index].text.isEmpty())
        return std::nullopt;
    return document->nodes[index].text;
}

double XmlElement::toReal() const {
    if (!exists() || hasChildren())
        return notANumber;
    const QStringView value = QStringView(document->nodes[index].text).trimmed();
    if (value.compare(u"true", Qt::CaseInsensitive) == 0)
        return 1;
    if (value.compare(u"false", Qt::CaseInsensitive) == 0)
        return 0;
    return toNumber(value);
}

std::int32_t XmlElement::toInt() const {
    return toInt32(toReal());
}

} // namespace signage
