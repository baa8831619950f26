#pragma once

#include "app/EnrolmentDialog.h"
#include "app/StatusPanel.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace signage {

/// Lays the enrolment dialog and the status panel over a window, centred and scaled to suit
/// anything from a small LED board to a large screen.
class StartScreen : private QGraphicsView {
public:
    /// The window must outlive it.
    StartScreen(QWidget& window, Properties& properties, const QString& fontFamily);

    /// The dialog takes the keyboard focus when it appears. In a window too narrow for both cards
    /// it also takes the panel's place.
    void showCards(bool dialog, bool panel);

    EnrolmentDialog* const grpPopupKey;
    StatusPanel* const grpDetails;

private:
    void resizeEvent(QResizeEvent* event) override;
    void arrange();

    /// Owns the cards.
    QGraphicsScene grpOuter;
    bool panelWanted = false;
};

} // namespace signage
