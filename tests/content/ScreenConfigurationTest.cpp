#include "content/Database.h"
#include "graphics/Stage.h"
#include "screen/DisplayObjects.h"
#include "support/Pictures.h"
#include "support/StoreFixture.h"

#include <QWidget>

namespace signage {
namespace {

class ScreenConfiguration : public PropertiesFixture {
public:
    ScreenConfiguration() { database.start(); }

    void configure(const SqlFields& displayInfo) {
        emptyTable(database.connection, "displayInfo");
        insertRow(database.connection, "displayInfo", displayInfo);
        database.configureScreen(layers);
    }

    Database database{platform, properties};
    Stage stage{clock, diagnostics};
    DisplayObjects layers{stage, random};
};

TEST_F(ScreenConfiguration, PlacesAndDimsThePictureOfAVirtualDisplay) {
    EXPECT_EQ(database.getPlayerType(), std::nullopt);
    configure({{"displayWidth", 40},
               {"displayHeight", 20},
               {"virtualMode", "1"},
               {"offsetX", 7},
               {"offsetY", 3},
               {"scheduleType", "kav"}});
    EXPECT_EQ(database.getPlayerType(), "kav");
    EXPECT_EQ(layers.videoDisplays[0].size(), QSizeF(80, 40));
    EXPECT_EQ(layers.newDoodleScreen.size(), QSizeF(80, 40));
    EXPECT_EQ(layers.textOverlayContainer.size(), QSizeF(80, 44));

    stage.showWindowed({120, 60});
    layers.imageDisplays[0].setSource(folder.write("white.png", imageBytes(0xFFFFFF)));
    layers.imageDisplays[0].setVisible(true);
    awaitDecoders(stage);
    const auto shownAt = [&](int x, int y) {
        return colourAt(stage.window().grab().toImage(), x, y);
    };
    EXPECT_EQ(shownAt(7, 3) & shownAt(86, 42), 0xFFFFFFu);
    EXPECT_EQ(shownAt(6, 3) | shownAt(7, 2) | shownAt(87, 42) | shownAt(86, 43), 0u);

    for (const double opacity : {0.5, 1.2, -0.1, notANumber}) {
        layers.changeBrightnessLevel(opacity);
        EXPECT_TRUE(nearColour(shownAt(86, 42), 0x808080, 2)) << opacity;
    }
}

TEST_F(ScreenConfiguration, TakesTheScreenWhenToldToOrWhenTheSizeIsUnusable) {
    for (const SqlValue& width : {SqlValue(0), {-5}, {2'000'000'000}, {"wide"}, {}}) {
        layers.imageDisplays[0].setSize(1, 1);
        configure({{"displayWidth", width}, {"displayHeight", 100}});
        EXPECT_EQ(layers.imageDisplays[0].size(), stage.screenSize());
    }
    EXPECT_EQ(stderrLines.filter("is unusable").size(), 4);

    properties.fullScreen = true;
    configure({{"displayWidth", 40}, {"displayHeight", 20}});
    EXPECT_EQ(stage.surface().size(), stage.screenSize());
}

// A damaged or incomplete table may lack the columns of the virtual mode and the offset: the
// display is still configured from what it has, with no scale and no offset.
TEST_F(ScreenConfiguration, UsesWhatATableWithoutTheOptionalColumnsHas) {
    database.query("DROP TABLE displayInfo");
    database.query("CREATE TABLE displayInfo (scheduleType DEFAULT 'basic', displayWidth DEFAULT "
                   "40, displayHeight DEFAULT 20)");
    database.query("INSERT INTO displayInfo DEFAULT VALUES");
    layers.acknowledgementImage.setPos(7, 3);
    layers.acknowledgementVideo.setPos(7, 3);
    database.configureScreen(layers);
    EXPECT_EQ(layers.videoDisplays[0].size(), QSizeF(40, 20));
    EXPECT_EQ(layers.acknowledgementImage.pos(), QPointF(0, 0));
    EXPECT_EQ(layers.acknowledgementVideo.pos(), QPointF(0, 0));
    EXPECT_EQ(stage.surface().size(), QSizeF(40, 20));
}

} // namespace
} // namespace signage
