#pragma once

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace signage {

/// A titled box on the start-up screen. It gives the widgets in it their look: see the object names
/// in its style sheet.
class Card : public QWidget {
public:
    static constexpr QSize cardSize{360, 300};

protected:
    Card(const QString& title, const QString& fontFamily);

    /// A label for small print.
    static QLabel* note(const QString& text = {});

    /// Starts with the title.
    QVBoxLayout* const column;

private:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace signage
