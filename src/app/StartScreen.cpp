#include "app/StartScreen.h"

#include <QBoxLayout>
#include <QLineEdit>

namespace signage {

namespace {

constexpr int margin = 6;
constexpr int gap = 24;
constexpr int widthForOne = Card::cardSize.width() + 2 * margin;
constexpr int widthForBoth = widthForOne + gap + Card::cardSize.width();

/// The cards have their own size in a window whose shorter side is this long, and grow with it.
constexpr double designSide = 600;

} // namespace

StartScreen::StartScreen(QWidget& window, Properties& properties, const QString& fontFamily)
    : grpPopupKey(new EnrolmentDialog(fontFamily)),
      grpDetails(new StatusPanel(properties, fontFamily)) {
    grpOuter.addWidget(grpPopupKey);
    grpOuter.addWidget(grpDetails);
    // A touch beside the dialog must not take the keyboard from it.
    grpOuter.setStickyFocus(true);

    setScene(&grpOuter);
    setFrameShape(NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    viewport()->setAutoFillBackground(false);

    auto* whole = new QHBoxLayout(&window);
    whole->setSizeConstraint(QLayout::SetNoConstraint);
    whole->setContentsMargins({});
    whole->addWidget(this);
    showCards(false, false);
}

void StartScreen::showCards(bool dialog, bool panel) {
    const bool dialogAppears = dialog && grpPopupKey->isHidden();
    panelWanted = panel;
    grpPopupKey->setVisible(dialog);
    setVisible(dialog || panel);
    arrange();
    if (dialogAppears) {
        setFocus();
        grpPopupKey->txtKey->setFocus();
    }
}

void StartScreen::resizeEvent(QResizeEvent* event) {
    QGraphicsView::resizeEvent(event);
    arrange();
}

void StartScreen::arrange() {
    const bool dialog = grpPopupKey->isVisible();
    const bool both = dialog && panelWanted && width() >= widthForBoth;
    grpDetails->setVisible(both || (panelWanted && !dialog));
    grpDetails->move(both ? Card::cardSize.width() + gap : 0, 0);

    const QRectF cards(-margin, -margin, both ? widthForBoth : widthForOne,
                       Card::cardSize.height() + 2 * margin);
    const double factor = std::min({std::max(1.0, std::min(width(), height()) / designSide),
                                    width() / cards.width(), height() / cards.height()});
    setSceneRect(cards);
    setTransform(QTransform::fromScale(factor, factor));
}

} // namespace signage
