/*
 * Joins the stage, the player, the start screen and the enrolment, connects their buttons and
 * callbacks, and runs the first start-up pass from the constructor. After each pass followPlayer
 * matches the cards to the player's state and, once playback has begun, fits a waiting window to
 * the picture.
 */
#include "app/QVAndroid_Prototype.h"

#include "core/DateTimeFormatter.h"
#include "graphics/text/FontLibrary.h"
#include "playback/BasicDisplayHandler.h"

#include <QLabel>
#include <QPushButton>

namespace signage {

namespace {

constexpr QSize firstWindowSize{960, 540};

// An embedded face, because a bare device may have no fonts at all.
QString interfaceFont(const Stage& stage) {
    return stage.context().fonts.face("arial").font.family();
}

void onClick(QPushButton* button, Diagnostics& diagnostics, std::function<void()> action) {
    // The action runs inside attempt, which keeps an exception from passing through Qt's signal
    // code. Diagnostics is held by reference and must outlive the button's last click.
    QObject::connect(button, &QPushButton::clicked, [&diagnostics, action = std::move(action)] {
        diagnostics.attempt("A button failed", action);
    });
}

} // namespace

QVAndroid_Prototype::QVAndroid_Prototype(const Platform& platform, Settings settings)
    : stage(platform.clock, platform.diagnostics), player(platform, std::move(settings), stage),
      startScreen(stage.window(), player.playerProperties, interfaceFont(stage)),
      enrolment(platform, player,
                {.key = [this] { return startScreen.grpPopupKey->key(); },
                 .show =
                     [this](const QString& text) {
                         startScreen.grpPopupKey->lblResponse->setText(text);
                     }}) {
    stage.window().setCursor(Qt::ArrowCursor);
    stage.surfaceWidget().setCursor(Qt::BlankCursor);
    onClick(startScreen.grpPopupKey->btnEnter, platform.diagnostics,
            [this] { enrolment.registerPlayer(); });
    onClick(startScreen.grpDetails->btnRefreshLabel, platform.diagnostics,
            [this] { showDiagnosis(); });
    player.playerProperties.reRegisterPlayer = [this](const QString& key) {
        enrolment.reRegisterPlayer(key);
    };
    // Set before the first pass, so that the very next line already chooses the cards.
    player.onPass = [this] { followPlayer(); };
    player.startup();
}

void QVAndroid_Prototype::showFullScreen() {
    stage.showFullScreen();
}

void QVAndroid_Prototype::showWindowed() {
    // Set before followPlayer, which fits the window at once if playback already runs. Otherwise
    // the window opens at 960 by 540 and a later pass fits it.
    windowAwaitsSize = true;
    stage.window().resize(firstWindowSize);
    followPlayer();
    stage.showWindowed(stage.window().size());
}

void QVAndroid_Prototype::followPlayer() {
    const bool playing = player.playerProperties.offlineModeReady;
    startScreen.showCards(player.awaitsEnrolment(), !playing);

    // The flag is spent only when playback has begun, and only once, so later passes leave alone a
    // size the user has chosen.
    if (playing && std::exchange(windowAwaitsSize, false)) {
        // Adds the space left of and above the surface: an 800 by 600 picture at (0, 30) needs a
        // window of 800 by 630, cut to the screen where that is smaller.
        const QPoint offset = stage.surfaceWidget().mapTo(&stage.window(), QPoint());
        const QSize picture = stage.surface().size().toSize() + QSize(offset.x(), offset.y());
        stage.window().resize(picture.boundedTo(stage.screenSize()));
    }
}

void QVAndroid_Prototype::showDiagnosis() {
    if (!player.playerHandler)
        return;
    StatusPanel& panel = *startScreen.grpDetails;
    // Without a tick the date label keeps its text, whereas missing test data empties the other
    // label.
    if (const std::optional<Instant> tick = player.playerHandler->timeTick)
        panel.lblShowLabel->setText(DateTimeFormatter::getLongDateText(*tick));
    panel.lblExpires->setText(player.playerProperties.testLabelOneData.value_or(QString()));
}

} // namespace signage
