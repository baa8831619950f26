#pragma once

#include "app/Enrolment.h"
#include "app/Player.h"
#include "graphics/Stage.h"

namespace signage {

class EnrolmentDialog;
class StatusPanel;

/// The application: one black window with the player in it. Over the playing surface it shows the
/// enrolment dialog while there is no usable enrolment, and the status panel until the display loop
/// starts.
class QVAndroid_Prototype {
public:
    /// Builds the player and runs its first start-up pass. The window stays hidden.
    QVAndroid_Prototype(const Platform& platform, Settings settings);
    ~QVAndroid_Prototype();

    void showFullScreen();

    /// An ordinary window, which takes the size of the picture once that is known.
    void showWindowed();

    Stage stage;
    Player player;

private:
    /// Owns the two cards, and goes before the player that they show.
    const std::unique_ptr<QWidget> grpOuter;

public:
    EnrolmentDialog* const grpPopupKey;
    StatusPanel* const grpDetails;

private:
    void layOut();
    void followPlayer();
    void showDiagnosis();

    Enrolment enrolment;
    bool windowAwaitsSize = false;
};

} // namespace signage
