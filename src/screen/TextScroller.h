#pragma once

#include "graphics/Group.h"
#include "graphics/text/TextField.h"
#include "graphics/tween/FrameDriver.h"
#include "platform/Signal.h"
#include "screen/AlertLayout.h"

namespace signage {

/// Shows the text of a public alert in white across the playing surface. A show cannot be
/// cancelled, and every show ends.
class TextScroller : public Group {
public:
    /// Pages of lines flip upward, or one line crawls to the left. Under every other method the
    /// pages slide.
    static constexpr int flipMethod = 1;
    static constexpr int crawlMethod = 3;

    struct Show {
        QString text;
        /// When false, no page is brought up and the show ends after one page period.
        bool scroll = true;
        /// The crawl's speed code, from 0 to 2. Any other takes the nearest.
        int speed = 0;
        int method = flipMethod;
    };

    explicit TextScroller(const GraphicsContext& context, Visual* parent = nullptr);

    /// The display's height decides the font and the lines to a page.
    void initializeTextScroller(int width, int height);

    /// False until it has been given a size of at least 16 by 16.
    bool isInitialized() const;

    /// Starts a show, unless the scroller is not initialised. Call it while no show is running.
    bool ShowText(const Show& show);

    bool isRunning() const { return running; }

    /// A second and a half for each line of the running show; nothing for a crawl.
    Millis totalHoldTime() const;

    /// Announced when a crawl has ended.
    Signal<> scrollComplete;

private:
    Millis pagePeriod() const;

    void showPages(const QString& text);
    void turnPage();
    void flipPage();
    void slidePage();
    void dropPassedLines();
    double linesHeight() const;
    void resetVerticalTextScroller();

    void initializeHorizontalScrollingText();
    void showHorizontalText(const QString& text);
    void initializeHorizontalScrollTimer(int speedCode);
    void stepCrawl();
    void horizontalScrollStop();

    GraphicsContext context;
    AlertLayout lineLayout;
    bool running = false;

    bool scroll = true;
    int scrollType = flipMethod;
    /// The lines begin one display height down. Those that have left the top are null.
    std::vector<std::unique_ptr<TextField>> labels;
    /// The vertical position at which the page that is up, or on its way up, comes to rest.
    double restingY = 0;
    Timer scrollTimer;
    FrameDriver frames;
    std::shared_ptr<Timeline> animation;
    Subscription animationEnd;

    TextField hScroller;
    Timer hScrollTimer;
    int HORIZONTAL_STEP_SPEED = 1;
    Millis earliestCrawlStop{0};
};

} // namespace signage
