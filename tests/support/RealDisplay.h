#pragma once

#include "standin/LoopbackServer.h"
#include "support/RealPlayer.h"
#include "support/VirtualScreen.h"

namespace signage {

/// A whole display as a passer-by sees it: the real program, started on a screen of
/// its own, with a server that tells it to load `content`. The screen is of the kind that
/// SIGNAGE_TEST_PLATFORM names.
class RealDisplay {
public:
    enum Start { Enrolled, AtTheDialog };

    RealDisplay(standin::Content content, QSize size, Start start = Enrolled);

    /// The 24-bit colour in the middle of the screen.
    QRgb colour() const { return screen.pixel(middle) & 0xFFFFFF; }

    /// Tries `done` about every millisecond. Raises `std::runtime_error`, with what the player has
    /// written, when the player ends or the condition has not held within `patience`.
    void await(const std::function<bool()>& done,
               std::chrono::milliseconds patience = std::chrono::minutes(2));

    void awaitColour(QRgb expected);
    void awaitVerifiedContent();

    /// Reset it to take the server away.
    std::optional<standin::LoopbackServer> server;

private:
    /// Made before `screen`, which refers to it.
    std::unique_ptr<TestScreen> ownScreen;

public:
    TestScreen& screen;
    RealPlayer player;

private:
    QPoint middle;
};

} // namespace signage
