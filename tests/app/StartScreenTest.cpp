#include "app/StartScreen.h"

#include "app/InfoLight.h"
#include "support/StoreFixture.h"

namespace signage {
namespace {

class StartScreenTest : public PropertiesFixture {
protected:
    QStringList litLights() const {
        QStringList names;
        for (const QObject* child : screen.grpDetails->children()) {
            if (const auto* light = dynamic_cast<const InfoLight*>(child); light && light->status())
                names.append(light->objectName());
        }
        return names;
    }

    /// The bounds of everything that is drawn on the black window.
    QRect drawnArea() {
        const QImage picture = window.grab().toImage();
        QRect area;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (picture.pixel(x, y) != qRgb(0, 0, 0))
                    area |= QRect(x, y, 1, 1);
            }
        }
        return area;
    }

    QWidget window;
    StartScreen screen{window, properties, "sans"};
};

TEST_F(StartScreenTest, TheLightsCatchUpWhenShownAndThenFollowTheSharedState) {
    properties.playerOnline = true;
    screen.showCards(false, true);
    EXPECT_EQ(litLights(), QStringList{"ilOnline"});
    properties.playerOnline = false;
    properties.commandsStatus = true;
    EXPECT_EQ(litLights(), QStringList{"ilReceivingCommands"});

    screen.showCards(false, false);
    EXPECT_FALSE(properties.propertyChange.hasListeners());
}

TEST_F(StartScreenTest, TheCardsAreWholeAndCentredInAnyWindow) {
    window.setPalette(Qt::black);
    window.show();
    screen.showCards(true, true);

    const std::pair<QSize, bool> cases[] = {
        {{1280, 720}, true}, {{192, 96}, false}, {{800, 1280}, true}, {{240, 320}, false}};
    for (const auto& [size, roomForPanel] : cases) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        const QRect area = drawnArea();
        EXPECT_EQ(screen.grpDetails->isVisible(), roomForPanel);
        EXPECT_TRUE(window.rect().contains(area, true));
        EXPECT_LE((area.center() - window.rect().center()).manhattanLength(), 3);
        EXPECT_EQ(area.width() > 2 * area.height(), roomForPanel);
    }
}

} // namespace
} // namespace signage
