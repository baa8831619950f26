#pragma once

#include <QStringList>

#include <functional>

namespace signage {

/// How the lines of a public alert are set on a display of one height.
struct AlertLayout {
    QString font;
    int fontSize = 0;
    /// Lines to a page.
    int maxLines = 0;
    double maxLineHeight = 0;

    bool operator==(const AlertLayout&) const = default;
};

AlertLayout calculateLineDetails(int displayHeight);

/// Tidies an alert's text and breaks it into lines that `fits` accepts: between words, and within
/// a word that is too wide for any line. A character that is too wide gets a line of its own.
QStringList ParseText(const QString& text, const std::function<bool(const QString&)>& fits);

} // namespace signage
