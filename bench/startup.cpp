// How long the real program takes from its start to its first picture, with no server to be had.

#include "bench/support/Figures.h"
#include "support/Pictures.h"
#include "support/RealDisplay.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <algorithm>
#include <iostream>

using namespace signage;

namespace {

int measure() {
    constexpr QSize fullHd{1920, 1080};
    constexpr QRgb colour = 0x4080C0;

    standin::Content content;
    content.addSchedule({standin::image(1, imageBytes(colour, fullHd))});
    RealDisplay display(content, fullHd);
    display.awaitVerifiedContent();
    display.server.reset();

    std::array<double, 9> millis{};
    for (double& taken : millis) {
        display.player.process.end();
        // The server clears the window that went with the player; a server that never does fails
        // the bench rather than holding it up.
        const QDeadlineTimer patience(std::chrono::seconds(10));
        while (display.colour() == colour) {
            if (patience.hasExpired()) {
                std::cerr << "The picture stayed after the player ended\n";
                return 2;
            }
            std::this_thread::yield();
        }
        QElapsedTimer stopwatch;
        stopwatch.start();
        display.player.start();
        display.awaitColour(colour);
        taken = static_cast<double>(stopwatch.elapsed());
    }
    std::ranges::sort(millis);

    Figures figures;
    figures.atMost("Offline start to first picture, median of 9", millis[4], 500, "ms");
    figures.note("Offline start to first picture, slowest", millis.back(), "ms");
    return figures.exitStatus();
}

} // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    // A player that ends, or a picture that never comes, fails the bench like any missed figure.
    try {
        return measure();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 2;
    }
}
