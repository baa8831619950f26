#pragma once

#include <QFrame>

class QLabel;
class QVBoxLayout;

namespace signage {

/// A titled box on the start-up screen. It gives the widgets in it their look: see the object names
/// and properties in its style sheet.
class Card : public QFrame {
protected:
    Card(const QString& title, const QString& fontFamily);

    /// A label for small print.
    static QLabel* note(const QString& text = {});

    /// Starts with the title.
    QVBoxLayout* const column;
};

} // namespace signage
