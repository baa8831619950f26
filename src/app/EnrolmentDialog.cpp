/*
 * Lays out the card on which an operator types the key. It sends nothing itself: its owner listens
 * for btnEnter's click, reads the key and writes the answer into lblResponse.
 */
#include "app/EnrolmentDialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace signage {

EnrolmentDialog::EnrolmentDialog(const QString& fontFamily)
    : Card("Register This Display", fontFamily), txtKey(new QLineEdit),
      btnEnter(new QPushButton("Register")), lblResponse(new QLabel) {
    txtKey->setPlaceholderText("Registry Key");
    btnEnter->setObjectName("primary");
    lblResponse->setObjectName("message");
    lblResponse->setAlignment(Qt::AlignCenter);
    lblResponse->setWordWrap(true);
    // Keeps its room while empty, so that an answer does not shift the field and the button.
    lblResponse->setFixedHeight(34);

    column->addWidget(note("Type the key that was issued for this display,\nthen press Enter."));
    column->addStretch();
    column->addWidget(txtKey);
    column->addWidget(btnEnter);
    column->addWidget(lblResponse);
}

QString EnrolmentDialog::key() const {
    return txtKey->text() == txtKey->placeholderText() ? QString() : txtKey->text();
}

// A key held down repeats its event; the repeats are swallowed, so one press makes one click.
void EnrolmentDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        Card::keyPressEvent(event);
    else if (!event->isAutoRepeat())
        btnEnter->click();
}

} // namespace signage
