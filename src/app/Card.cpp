/*
 * Builds the frame that the start-up cards share: a fixed-size translucent widget, a painted
 * rounded box and a column headed by the title. The style sheet finds child widgets by object
 * name, so a derived card names a widget "message" or "primary" and adds it to the column to give
 * it that look.
 */
#include "app/Card.h"

#include "app/RoundedBox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace signage {

namespace {

// The family name replaces %1. The #primary:focus selector is needed beside the general one,
// because the border colour set by the #primary rule would outweigh QPushButton:focus.
constexpr const char* styleSheetForFamily = R"(
    * { font-family: "%1"; font-size: 14px; color: #e6eaf0; }
    #title { font-size: 20px; font-weight: bold; }
    #note { font-size: 13px; color: #9aa5b1; }
    #message { font-size: 13px; color: #f2c14e; }

    QLineEdit { background: #0b0e13; border: 1px solid #3d4651; border-radius: 6px; padding: 9px;
                font-size: 18px; selection-background-color: #1f6feb; }
    QLineEdit:focus { border-color: #58a6ff; }

    QPushButton { background: #262d36; border: 1px solid #3d4651; border-radius: 6px;
                  padding: 5px 12px; font-size: 13px; outline: none; }
    QPushButton:pressed { background: #11151b; }
    #primary { background: #1f6feb; border-color: #1f6feb; padding: 10px; font-size: 15px;
               font-weight: bold; }
    #primary:pressed { background: #1857ba; }
    QPushButton:focus, #primary:focus { border-color: #cfe3ff; }
)";

} // namespace

Card::Card(const QString& title, const QString& fontFamily) : column(new QVBoxLayout(this)) {
    setStyleSheet(QString(styleSheetForFamily).arg(fontFamily));
    setFixedSize(cardSize);
    // Or the rounded corners would be filled in.
    setAttribute(Qt::WA_TranslucentBackground);
    column->setContentsMargins(24, 20, 24, 18);
    column->setSpacing(10);

    // Created without a parent: the column is already the card's layout, so addWidget makes the
    // card its owner.
    auto* heading = new QLabel(title);
    heading->setObjectName("title");
    column->addWidget(heading);
}

// The label has no parent yet; the caller has to put it into a layout or otherwise own it.
QLabel* Card::note(const QString& text) {
    auto* label = new QLabel(text);
    label->setObjectName("note");
    return label;
}

void Card::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawRoundedBox(painter, rect(), 10, 0x161B22, 0x30363D);
}

} // namespace signage
