#include "feeds/FeedLimits.h"

#include <QXmlStreamReader>

#include <vector>

namespace signage {

namespace {

constexpr int mostAttributes = 100;

/// Counting the open elements and the namespaces that they declare.
constexpr qsizetype deepestNesting = 200;

// By hand, because the reader tells of a tag only once it has compared all its attributes.
bool hasCrowdedTag(QStringView document) {
    bool inTag = false;
    bool afterEquals = false;
    QChar openQuote;
    int values = 0;
    for (const QChar character : document) {
        if (character == '<') {
            inTag = true;
            openQuote = {};
            values = 0;
        } else if (!openQuote.isNull()) {
            if (character == openQuote)
                openQuote = {};
        } else if (character == '>') {
            inTag = false;
        } else if (inTag && afterEquals && (character == '"' || character == '\'')) {
            openQuote = character;
            if (++values > mostAttributes)
                return true;
        }
        if (!character.isSpace())
            afterEquals = character == '=';
    }
    return false;
}

} // namespace

bool isSafeToRead(const QString& document) {
    if (hasCrowdedTag(document))
        return false;

    QXmlStreamReader reader(document);
    reader.setEntityExpansionLimit(entityExpansionLimit);
    std::vector<qsizetype> nesting{0};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement())
            nesting.push_back(nesting.back() + 1 + reader.namespaceDeclarations().size());
        else if (reader.isEndElement())
            nesting.pop_back();
        // An attribute list gives attributes to tags that show none.
        if (nesting.back() > deepestNesting ||
            (reader.isDTD() && reader.text().contains(u"<!ATTLIST")))
            return false;
    }
    return !reader.hasError();
}

} // namespace signage
