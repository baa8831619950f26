#include "platform/XmlElement.h"

#include "platform/MarkupEncoding.h"
#include "platform/Numbers.h"

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>

namespace signage {

namespace {

constexpr int none = -1;

// Several times the largest real reply; keeps a body of tiny elements from filling the memory.
constexpr std::size_t maxElements = 4'000'000;

/// The markup without its declaration, inside one element, because the reader would refuse several
/// at the top level. None when the declaration is unusable.
std::optional<QByteArray> wrapped(QByteArrayView markup) {
    markup = markup.trimmed();
    if (markup.startsWith("<?xml")) {
        const QByteArrayView declaration = markup.first(markup.indexOf('>') + 1);
        if (!declaration.endsWith("?>"))
            return std::nullopt;
        markup = markup.sliced(declaration.size());
    }
    QByteArray document;
    document.reserve(markup.size() + 16);
    return document.append("<reply>").append(markup).append("</reply>");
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
    std::optional<QByteArray> content = wrapped(inUtf8(body).bytes);
    if (!content)
        return {};

    // From a device it reads piece by piece; given the bytes it would first decode them all.
    QBuffer source(&*content);
    source.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&source);
    reader.setNamespaceProcessing(false);

    struct Open {
        int node;
        int lastChild = none;
    };
    std::vector<Open> open;
    QHash<QString, int> nameIndex;
    auto document = std::make_shared<Document>();
    auto& nodes = document->nodes;
    nodes.reserve(std::min<std::size_t>(content->count('<') / 2, maxElements));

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
