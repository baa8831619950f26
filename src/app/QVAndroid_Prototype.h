#pragma once

#include "app/Enrolment.h"
#include "app/Player.h"
#include "app/StartScreen.h"
#include "graphics/Stage.h"

namespace signage {

/// The application: one black window with the player in it. Over the playing surface it shows the
/// enrolment dialog while there is no usable enrolment, and the status panel until the display loop
/// starts.
class QVAndroid_Prototype {
public:
    /// Builds the player and runs its first start-up pass. The window stays hidden.
    QVAndroid_Prototype(const Platform& platform, Settings settings);

    void showFullScreen();

    /// An ordinary window, which takes the size of the picture once that is known.
    void showWindowed();

    Stage stage;
    Player player;
    StartScreen startScreen;

private:
    void followPlayer();
    void showDiagnosis();

    Enrolment enrolment;
    bool windowAwaitsSize = false;
};

} // namespace signage
