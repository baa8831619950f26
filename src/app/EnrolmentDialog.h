#pragma once

#include "app/Card.h"

class QLineEdit;
class QPushButton;

namespace signage {

/// Asks the operator for the enrolment key. The Enter key presses its button.
class EnrolmentDialog : public Card {
public:
    explicit EnrolmentDialog(const QString& fontFamily);

    /// As typed; empty when that is no more than the prompt.
    QString key() const;

    QLineEdit* const txtKey;
    QPushButton* const btnEnter;
    QLabel* const lblResponse;

private:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace signage
