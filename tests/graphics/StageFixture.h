/*
 * Gives the graphics tests a stage on a simulated clock, a folder for files and two ways to
 * inspect the result: one pixel, or the bounds of everything visible. Both render the surface anew
 * on each call, so they show the present state and not what a window has painted.
 */
#pragma once

#include "graphics/Stage.h"
#include "support/EventLoop.h"
#include "support/Pictures.h"
#include "support/SimulatedPlatform.h"
#include "support/TempFolder.h"

#include <QCoreApplication>

#include <gmock/gmock.h>

namespace signage {

/// A stage with a surface of 200 x 100.
struct StageFixture : testing::Test, SimulatedPlatform {
    static constexpr QRgb black = 0x000000;
    static constexpr QRgb white = 0xFFFFFF;
    static constexpr QRgb red = 0xFF0000;
    static constexpr QRgb green = 0x00FF00;
    static constexpr QRgb blue = 0x0000FF;

    StageFixture() { stage.setSurfaceSize({200, 100}); }

    QRgb shownAt(int x, int y) { return colourAt(renderSurface(stage), x, y); }

    /// The smallest rectangle around all that is not black.
    QRect inkBounds() {
        const QImage image = renderSurface(stage);
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (colourAt(image, x, y) != black)
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    TempFolder folder;
    Stage stage{clock, diagnostics};
    // These refer into the stage and so have to be declared after it.
    const GraphicsContext& context = stage.context();
    Group& surface = stage.surface();
};

} // namespace signage
