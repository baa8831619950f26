#pragma once

#include "app/Card.h"

class QLineEdit;
class QPushButton;

namespace signage {

/// Asks the operator for the enrolment key. It takes the keyboard focus when it is shown, and the
/// Enter key presses its button.
class EnrolmentDialog : public Card {
public:
    explicit EnrolmentDialog(const QString& fontFamily);

    QLineEdit* const txtKey;
    QPushButton* const btnEnter;
    QLabel* const lblResponse;

private:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace signage
