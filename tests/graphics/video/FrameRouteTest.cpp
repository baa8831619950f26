#include "graphics/video/FrameRoute.h"

#include <gtest/gtest.h>

#include <string>

namespace signage {
namespace {

/// Plays out paints of a video's picture into the window, one letter each: `q` a whole repaint with
/// nothing above changed, `c` one after part of the picture was repainted, `m` one after the
/// visuals above moved, `a` a paint where the window cannot take the frames, or a new video.
bool inPlaceAfter(const std::string& paints) {
    FrameRoute route;
    std::size_t look = 0;
    for (const char paint : paints) {
        if (paint == 'a') {
            route.aside();
            continue;
        }
        if (paint == 'c')
            route.partRepainted();
        route.lookAbove(paint == 'm' ? ++look : look);
        route.wholeRepainted();
    }
    return route.inPlace();
}

TEST(FrameRouteTest, FramesComeIntoTheWindowWhenQuietAndGoAsideForAnAnimation) {
    const std::string quiet(15, 'q');
    const struct {
        std::string paints;
        bool inPlace;
    } cases[] = {
        {"", false},
        {quiet.substr(1), false},
        {quiet, true},
        {"m" + quiet, true},
        // Two changes among the last eight repaints are no animation, nor are three spread wider.
        {quiet + "cc", true},
        {quiet + "cqqqqqqqcc", true},
        {quiet + "ccc", false},
        {quiet + "mqcqqqqm", false},
        {quiet + "ccc" + quiet.substr(1), false},
        {quiet + "ccc" + quiet, true},
        {quiet + "a", false},
        {quiet + "a" + quiet.substr(1), false},
        {quiet + "cc" + "a" + quiet + "c", true},
    };
    for (const auto& [paints, inPlace] : cases) {
        EXPECT_EQ(inPlaceAfter(paints), inPlace) << paints;
    }
}

} // namespace
} // namespace signage
