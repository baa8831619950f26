#include "feeds/StoryText.h"

#include "feeds/CharacterReferences.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace signage {

namespace {

QString withoutTags(QStringView html) {
    QString text;
    while (true) {
        const qsizetype open = html.indexOf('<');
        text += open < 0 ? html : html.first(open);
        const qsizetype close = open < 0 ? -1 : html.indexOf('>', open);
        if (close < 0)
            return text;
        text += ' ';
        html = html.sliced(close + 1);
    }
}

/// What may be a reference at the very end of the text; empty when nothing can be.
QStringView referenceAtEnd(QStringView text) {
    if (!text.endsWith(';'))
        return {};
    const QStringView tail = text.right(longestCharacterReference);
    const qsizetype start = tail.lastIndexOf('&');
    return start < 0 ? QStringView() : tail.sliced(start);
}

struct Replacement {
    int turn;
    char16_t character;
};

/// The references that have a value, numbered from 1 in order of first appearance.
QHash<QStringView, Replacement> collectReferences(QStringView text) {
    QHash<QStringView, Replacement> references;
    for (qsizetype end = text.indexOf(';'); end >= 0; end = text.indexOf(';', end + 1)) {
        const QStringView reference = referenceAtEnd(text.first(end + 1));
        const std::optional<char16_t> character = characterFor(reference);
        if (character && !references.contains(reference))
            references.insert(reference, {static_cast<int>(references.size()) + 1, *character});
    }
    return references;
}

// The references take turns, each replaced everywhere, so one that a replacement forms ("&amp;lt;")
// is replaced only if its own turn is still to come. Noting the turn in which each character was
// made gives that result in one pass.
QString withReferencesReplaced(QStringView text) {
    const QHash<QStringView, Replacement> references = collectReferences(text);
    QString result;
    std::vector<int> madeInTurn;
    for (const QChar next : text) {
        result += next;
        madeInTurn.push_back(0);
        while (result.endsWith(';')) {
            const auto found = references.constFind(referenceAtEnd(result));
            if (found == references.cend())
                break;
            const qsizetype start = result.size() - found.key().size();
            if (*std::max_element(madeInTurn.begin() + start, madeInTurn.end()) >= found->turn)
                break;
            result.truncate(start);
            result += QChar(found->character);
            madeInTurn.resize(start);
            madeInTurn.push_back(found->turn);
        }
    }
    return result;
}

} // namespace

QString cleanStoryText(QStringView html) {
    return withReferencesReplaced(withoutTags(html))
        .replace('\r', ' ')
        .replace('\n', ' ')
        .replace('\t', ' ');
}

QStringView trimStoryText(QStringView text) {
    constexpr QStringView blanks = u" \t\r\n\f";
    while (!text.isEmpty() && blanks.contains(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && blanks.contains(text.back()))
        text.chop(1);
    return text;
}

} // namespace signage
