#include "screen/AlertLayout.h"

#include "platform/Numbers.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace signage {

namespace {

constexpr int ARIAL_FONT_HEIGHT = 13;
constexpr int LED_FONT_HEIGHT = 10;

QString cleanupText(QString text) {
    static const QRegularExpression gaps(R"(\s{2,}|[\r\n])",
                                         QRegularExpression::UseUnicodePropertiesOption);
    if (const qsizetype ellipsis = text.indexOf("..."); ellipsis >= 0)
        text.replace(ellipsis, 3, u' ');
    return text.replace(gaps, " ");
}

QStringList charactersOf(const QString& word) {
    QStringList characters;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, word);
    for (qsizetype start = 0; boundaries.toNextBoundary() > 0; start = boundaries.position())
        characters += word.mid(start, boundaries.position() - start);
    return characters;
}

} // namespace

AlertLayout calculateLineDetails(int displayHeight) {
    if (displayHeight >= 540) {
        const double lineHeight = roundHalfUp(displayHeight / 8.0);
        return {"arialb", static_cast<int>(lineHeight) - 2, 8, lineHeight};
    }
    if (displayHeight / ARIAL_FONT_HEIGHT >= 4)
        return {"arialb", displayHeight / 4 - 2, 4, displayHeight / 4.0};

    const int lines = std::clamp(displayHeight / LED_FONT_HEIGHT, 1, 4);
    const double lineHeight = roundHalfUp(static_cast<double>(displayHeight) / lines);
    return {"LEDfont", 8, lines, std::max(lineHeight, 8.0)};
}

QStringList ParseText(const QString& text, const std::function<bool(const QString&)>& fits) {
    QStringList lines;
    for (const QString& word : cleanupText(text).split(u' ', Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && fits(lines.last() + u' ' + word)) {
            lines.last() += u' ' + word;
        } else if (fits(word)) {
            lines += word;
        } else {
            lines += QString();
            for (const QString& character : charactersOf(word)) {
                if (lines.last().isEmpty() || fits(lines.last() + character))
                    lines.last() += character;
                else
                    lines += character;
            }
        }
    }
    return lines;
}

} // namespace signage
