#include "app/QVAndroid_Prototype.h"

#include "app/EnrolmentDialog.h"
#include "app/StatusPanel.h"
#include "core/DateTimeFormatter.h"
#include "graphics/FontLibrary.h"
#include "playback/BasicDisplayHandler.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace signage {

namespace {

constexpr QSize firstWindowSize{960, 540};

// An embedded face, because a bare device may have no fonts at all.
QString interfaceFont(const Stage& stage) {
    return stage.context().fonts.face("arial").font.family();
}

void onClick(QPushButton* button, Diagnostics& diagnostics, std::function<void()> action) {
    QObject::connect(button, &QPushButton::clicked, [&diagnostics, action = std::move(action)] {
        diagnostics.attempt("A button failed", action);
    });
}

} // namespace

QVAndroid_Prototype::QVAndroid_Prototype(const Platform& platform, Settings settings)
    : stage(platform.clock, platform.diagnostics), player(platform, std::move(settings), stage),
      grpOuter(std::make_unique<QWidget>()), grpPopupKey(new EnrolmentDialog(interfaceFont(stage))),
      grpDetails(new StatusPanel(player.playerProperties, interfaceFont(stage))),
      enrolment(
          platform, player,
          {.key = [this] { return grpPopupKey->txtKey->text(); },
           .show = [this](const QString& text) { grpPopupKey->lblResponse->setText(text); }}) {
    layOut();
    onClick(grpPopupKey->btnEnter, platform.diagnostics, [this] { enrolment.registerPlayer(); });
    onClick(grpDetails->btnRefreshLabel, platform.diagnostics, [this] { showDiagnosis(); });
    player.playerProperties.reRegisterPlayer = [this](const QString& key) {
        enrolment.reRegisterPlayer(key);
    };
    player.onPass = [this] { followPlayer(); };
    player.startup();
}

QVAndroid_Prototype::~QVAndroid_Prototype() = default;

void QVAndroid_Prototype::layOut() {
    auto* cards = new QHBoxLayout;
    cards->setSpacing(24);
    cards->addWidget(grpPopupKey);
    cards->addWidget(grpDetails);
    auto* centred = new QGridLayout(grpOuter.get());
    centred->addLayout(cards, 0, 0, Qt::AlignCenter);

    // The cards must not make the window larger than a small screen.
    auto* whole = new QGridLayout(&stage.window());
    whole->setSizeConstraint(QLayout::SetNoConstraint);
    whole->setContentsMargins({});
    whole->addWidget(grpOuter.get());

    stage.window().setCursor(Qt::ArrowCursor);
    stage.surfaceWidget().setCursor(Qt::BlankCursor);
}

void QVAndroid_Prototype::showFullScreen() {
    stage.showFullScreen();
}

void QVAndroid_Prototype::showWindowed() {
    windowAwaitsSize = true;
    stage.window().resize(firstWindowSize);
    followPlayer();
    stage.showWindowed(stage.window().size());
}

void QVAndroid_Prototype::followPlayer() {
    const bool playing = player.playerProperties.offlineModeReady;
    grpPopupKey->setVisible(player.awaitsEnrolment());
    grpDetails->setVisible(!playing);
    grpOuter->setVisible(player.awaitsEnrolment() || !playing);

    if (playing && std::exchange(windowAwaitsSize, false)) {
        const QPoint offset = stage.surfaceWidget().mapTo(&stage.window(), QPoint());
        const QSize picture = stage.surface().size().toSize() + QSize(offset.x(), offset.y());
        stage.window().resize(picture.boundedTo(stage.screenSize()));
    }
}

void QVAndroid_Prototype::showDiagnosis() {
    if (!player.playerHandler)
        return;
    if (const std::optional<Instant> tick = player.playerHandler->timeTick)
        grpDetails->lblShowLabel->setText(DateTimeFormatter::getLongDateText(*tick));
    grpDetails->lblExpires->setText(player.playerProperties.testLabelOneData.value_or(QString()));
}

} // namespace signage
