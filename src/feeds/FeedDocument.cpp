#include "feeds/FeedDocument.h"

#include "feeds/FeedLimits.h"
#include "feeds/StoryText.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

namespace signage {

namespace {

constexpr std::size_t maxStories = 10;
constexpr QLatin1String atomNamespace("http://www.w3.org/2005/Atom");

struct Field {
    QString name;
    bool inAtomNamespace;
    QString text;
};

/// An item or entry: its children that are in no namespace or in Atom's.
using XMLObject = std::vector<Field>;

bool isPlain(const QXmlStreamReader& reader, QStringView name) {
    return reader.name() == name && reader.namespaceUri().isEmpty();
}

bool isPlainOrAtom(const QXmlStreamReader& reader) {
    return reader.namespaceUri().isEmpty() || reader.namespaceUri() == atomNamespace;
}

/// Reads to the end of the current element. One that holds elements gives its markup, in which the
/// tags are left blank, since all they will do is part the words.
QString readContent(QXmlStreamReader& reader) {
    QString markup;
    QString run;
    for (int depth = 0; !reader.atEnd();) {
        reader.readNext();
        if (reader.isCharacters()) {
            run += reader.text();
        } else if (reader.isEntityReference()) {
            run += '&' + reader.name().toString() + ';';
        } else if (reader.isStartElement() || reader.isEndElement()) {
            QString text = trimStoryText(std::exchange(run, {})).toString();
            depth += reader.isStartElement() ? 1 : -1;
            if (depth < 0 && markup.isEmpty())
                return text;
            markup += text.replace('&', "&amp;").replace('<', "&lt;");
            if (depth < 0)
                break;
            markup += "<>";
        }
    }
    return markup;
}

XMLObject readItem(QXmlStreamReader& reader) {
    XMLObject item;
    while (reader.readNextStartElement()) {
        if (isPlainOrAtom(reader))
            item.push_back(
                {reader.name().toString(), !reader.namespaceUri().isEmpty(), readContent(reader)});
        else
            reader.skipCurrentElement();
    }
    return item;
}

bool matches(const XMLObject& item, const QString& pair) {
    const QStringList parts = pair.split('=');
    const auto named = [&](const Field& field) {
        return !field.inAtomNamespace && field.name == parts.front();
    };
    return parts.size() > 1 && std::ranges::count_if(item, named) == 1 &&
           std::ranges::find_if(item, named)->text == parts[1];
}

qsizetype timesSelected(const XMLObject& item, const QString& address) {
    if (!address.contains('?'))
        return 1;
    return std::ranges::count_if(address.section('?', 1, 1).split('&'),
                                 [&](const QString& pair) { return matches(item, pair); });
}

QString storyOf(const XMLObject& item) {
    const auto textOf = [&](const char* name) {
        const auto field = std::ranges::find(item, name, &Field::name);
        return field == item.end() ? QString() : field->text;
    };
    const auto plain = [](const QString& html) {
        return trimStoryText(cleanStoryText(html)).toString();
    };
    const QString description = textOf("description");
    const QString body = plain(description.isEmpty() ? textOf("content") : description);
    // Publishers escape their markup twice. Story by story, a stray "<" costs only its own.
    return cleanStoryText(body.isEmpty() ? plain(textOf("title")) : body);
}

void select(std::vector<QString>& stories, const XMLObject& item, qsizetype times) {
    if (times > 0 && stories.size() < maxStories)
        stories.resize(std::min<std::size_t>(maxStories, stories.size() + times), storyOf(item));
}

/// The selected stories, or none when the channel has no item at all.
std::optional<std::vector<QString>> readChannel(QXmlStreamReader& reader, const QString& address) {
    std::optional<std::vector<QString>> stories;
    while (reader.readNextStartElement()) {
        if (!isPlain(reader, u"item")) {
            reader.skipCurrentElement();
            continue;
        }
        if (!stories)
            stories.emplace();
        const XMLObject item = readItem(reader);
        select(*stories, item, timesSelected(item, address));
    }
    return stories;
}

} // namespace

QString readFeedText(const QByteArray& document, const QString& address) {
    const QString markup = QString::fromUtf8(document).trimmed();
    if (!isSafeToRead(markup))
        return {};
    QXmlStreamReader reader(markup);
    reader.setEntityExpansionLimit(entityExpansionLimit);

    bool channelSeen = false;
    std::optional<std::vector<QString>> rssStories;
    std::vector<QString> atomStories;
    reader.readNextStartElement();
    while (reader.readNextStartElement()) {
        if (isPlain(reader, u"channel") && !std::exchange(channelSeen, true))
            rssStories = readChannel(reader, address);
        else if (reader.name() == u"entry" && isPlainOrAtom(reader))
            select(atomStories, readItem(reader), 1);
        else
            reader.skipCurrentElement();
    }

    QString text;
    for (const QString& story : rssStories ? *rssStories : atomStories) {
        if (!text.isEmpty())
            text += storySeparator;
        text += story;
    }
    return text;
}

} // namespace signage
