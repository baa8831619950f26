/*
 * Checks how a text field picks its face, measures, wraps, scrolls and draws, and how it divides
 * its text into pieces. Layout tests use LEDfont, whose characters all advance by the same width
 * here, so that sizes can be worked out exactly. Edge quality is judged by counting soft pixels or
 * listing the colours in a rendered stage. The fixture's field starts at 200 by 100 with white
 * arial at size 20, and a test that needs something else sets it first.
 */
#include "graphics/StageFixture.h"
#include "graphics/text/TextPiece.h"

#include <QRawFont>

#include <deque>
#include <set>

namespace signage {
namespace {

using namespace Qt::StringLiterals;
using testing::ElementsAre;

struct TextFieldTest : StageFixture {
    TextFieldTest() {
        field.setSize(200, 100);
        field.setFormat({"arial", 20, white});
    }

    std::set<QRgb> coloursShown() {
        const QImage image = renderSurface(stage);
        std::set<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                colours.insert(colourAt(image, x, y));
        }
        return colours;
    }

    /// The number of pixels that are neither nearly black nor nearly white.
    int softPixels() {
        // Only red is read, which is enough for white text on black: values from 33 to 223 count
        // as soft.
        const QImage image = renderSurface(stage);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += std::abs(qRed(image.pixel(x, y)) - 128) < 96;
        }
        return count;
    }

    QStringList pieces(TextUnit unit) {
        QStringList texts;
        for (const TextRange range : field.ranges(unit))
            texts.append(TextPiece(field, range).text());
        return texts;
    }

    TextField field{context, &surface};
};

TEST_F(TextFieldTest, EveryNameHasAFaceOfItsOwnWithADegreeSign) {
    std::set<QByteArray> faces;
    for (const QString& name : FontLibrary::names()) {
        const QRawFont font = QRawFont::fromFont(context.fonts.face(name).font);
        EXPECT_TRUE(font.supportsCharacter(u'°')) << name.toStdString();
        // The raw name table stands for the face, so names that load the same font add one entry:
        // 23 names, less two of the three LED ones, leave 21.
        faces.insert(font.fontTable("name"));
    }
    EXPECT_EQ(FontLibrary::names().size(), 23);
    EXPECT_EQ(faces.size(), 21u) << "only the three LED names share a face";
}

TEST_F(TextFieldTest, AnUnknownNameFallsBackToItsFamilyAndThenToArial) {
    const auto drawnIn = [&](const char* font) {
        field.setFormat({font, 40, white});
        field.setText("ll");
        return inkBounds().width();
    };
    EXPECT_EQ(context.fonts.face("ledfont").name, "LEDfont");
    EXPECT_EQ(context.fonts.face("comicbi").name, "comic");
    EXPECT_EQ(context.fonts.face("tahomabi").name, "tahomab");
    EXPECT_EQ(context.fonts.face("calibri").name, "arial");
    // Neither style may get lost in the fallback: the bold and the slanted form both have to come
    // out wider than the plain one.
    EXPECT_GT(drawnIn("impactb"), drawnIn("impact"));
    EXPECT_GT(drawnIn("impacti"), drawnIn("impact") + 3);
}

TEST_F(TextFieldTest, MeasuresWrapsAndAlignsInsideItsMargin) {
    field.setFormat({"LEDfont", 8, white, TextAlign::Right, 3});
    field.setText("HH HHH ");
    // At size 8 a character advances by 6, and the trailing space counts: 7 * 6 = 42. The line
    // spacing of 3 adds nothing to a single line.
    EXPECT_EQ(QSizeF(field.textWidth(), field.textHeight()), QSizeF(42, 8));
    EXPECT_EQ(field.measure("H\r\nH", {"LEDfont", 16}), QSizeF(12, 32));

    field.setSize(34, 100);
    field.setWordWrap(true);
    // A margin of 2 on each side leaves 30 of the 34, room for five characters, so the text breaks
    // after "HH". The widest line is 3 * 6 = 18, now without its trailing space, and the height is
    // 8 + 3 + 8 = 19. Aligned right, it starts at 34 - 2 - 18 = 14.
    EXPECT_EQ(QSizeF(field.textWidth(), field.textHeight()), QSizeF(18, 19));
    EXPECT_TRUE(QRect(14, 2, 18, 19).contains(inkBounds()));
    EXPECT_GE(inkBounds().width(), 17);

    field.setText("HHHHHHHH");
    EXPECT_EQ(field.textWidth(), 48) << "a word stays whole";

    field.setAutoSize(true);
    field.setText("HH HHH");
    // The text is back on one line despite word wrap: 6 * 6 + 4 = 40 wide and 8 + 4 = 12 high.
    EXPECT_EQ(field.size(), QSizeF(40, 12));
}

TEST_F(TextFieldTest, ThePixelFaceAndItsOutlineAreCrispAtAnyPosition) {
    field.setText("72°F gj");
    // The fractional position, and later the odd width of 151 with centred text, would put glyphs
    // between pixels. A single blended pixel would add a fourth colour to the set.
    field.setPos(0.5, 3.3);
    field.setGlow({red, 2, 100});
    for (const double size : {8, 16}) {
        field.setFormat({"LEDfont", size, white, TextAlign::Centre});
        field.setSize(151, 50);
        EXPECT_THAT(coloursShown(), ElementsAre(black, red, white)) << size;
    }
    field.setGlow({red, 2, 0});
    EXPECT_THAT(coloursShown(), ElementsAre(black, white));
}

TEST_F(TextFieldTest, TablesAndSharpnessHardenTheEdges) {
    field.setText("Wavy rooms");
    const int plain = softPixels();
    field.setSharpness(400);
    EXPECT_LT(softPixels(), plain * 0.8);

    context.fonts.setAntiAliasingTable("arial", {{19, 0.1, -0.1}});
    field.setSharpness(0);
    EXPECT_EQ(softPixels(), plain) << "the table has no entry for this size";

    context.fonts.setAntiAliasingTable("arial", {{20, 0.1, -0.1}});
    // The text is emptied and set again once the table is in place, so that the field takes it up
    // anew.
    field.setText({});
    field.setText("Wavy rooms");
    EXPECT_LT(softPixels(), plain * 0.8);
}

TEST_F(TextFieldTest, AStretchedTextIsAsSharpAsALargeOne) {
    field.setText("Sharp");
    field.setFormat({"arial", 60, white});
    const int large = softPixels();
    field.setFormat({"arial", 15, white});
    // Drawing once at the small size first makes sure that nothing kept from it is merely enlarged
    // after the stretch, when 15 * 4 should look like 60.
    renderSurface(stage);
    surface.setStretch(4, 4);
    EXPECT_NEAR(softPixels(), large, large * 0.1);
}

TEST_F(TextFieldTest, AVeryLongTextScrollsThroughTheField) {
    field.setFormat({"LEDfont", 16, white});
    field.setSize(100, 20);
    field.setText(QString("Flood ").repeated(5000));
    // "Flood " is six characters of 12, so 72 wide. The margins add 4, and the field's own width
    // of 100 is already in view.
    EXPECT_EQ(field.maxScrollH(), 5000 * 72 + 4 - 100);

    field.setScrollH(72);
    const QImage early = renderSurface(stage);
    EXPECT_THAT(inkBounds().right(), testing::AllOf(testing::Gt(90), testing::Lt(100)));
    // Scrolling by whole words has to give the same picture at word 1 and word 4000, which would
    // show any drift or loss of precision far into the text.
    field.setScrollH(4000 * 72);
    EXPECT_EQ(renderSurface(stage), early);
    field.setScrollH(4000 * 72 + 1);
    EXPECT_NE(renderSurface(stage), early);

    field.setScrollH(1e9);
    EXPECT_EQ(field.scrollH(), field.maxScrollH());
}

TEST_F(TextFieldTest, RangesNeverCutACharacterApart) {
    field.setText(u"e\u0301\U0001F44D\U0001F3FD fi!\n\n  to go "_s);
    // The combining accent and the skin tone stay with their base characters, "fi" is not joined
    // into one, and spaces and line breaks yield no piece.
    EXPECT_THAT(pieces(TextUnit::Characters), ElementsAre(u"e\u0301"_s, u"\U0001F44D\U0001F3FD"_s,
                                                          "f", "i", "!", "t", "o", "g", "o"));
    EXPECT_THAT(pieces(TextUnit::Words), ElementsAre(testing::_, "fi!", "to", "go"));
    EXPECT_THAT(pieces(TextUnit::Lines), ElementsAre(testing::_, "to go"));
}

TEST_F(TextFieldTest, PiecesAtRestLookLikeTheWholeTextAndTakeTheirOutlinesAlong) {
    surface.setStretch(1.3, 0.9);
    field.setAutoSize(true);
    field.setPos(5.5, 7.25);
    field.setFormat({"georgiabi", 30, white, TextAlign::Centre});
    field.setGlow({red, 9, 100});
    field.setText("AVA office\nfjord");
    const QImage whole = renderSurface(stage);
    field.setVisible(false);

    for (const auto unit : {TextUnit::Characters, TextUnit::Words, TextUnit::Lines}) {
        Group copy(&surface);
        copy.setPos(field.pos());
        // A deque leaves its elements where they are as it grows, so each piece stays at the
        // address it was built at.
        std::deque<TextPiece> parts;
        for (const TextRange range : field.ranges(unit))
            parts.emplace_back(field, range, &copy);

        const QImage split = renderSurface(stage);
        int different = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x)
                different += !nearColour(split.pixel(x, y), whole.pixel(x, y), 24);
        }
        EXPECT_LE(different, 3);

        // Every other piece turns transparent and the rest move far down; any ink left would be an
        // outline that did not go with its piece.
        for (std::size_t i = 0; i < parts.size(); ++i)
            i % 2 ? parts[i].setOpacity(0) : parts[i].setY(500);
        EXPECT_TRUE(inkBounds().isEmpty());
    }
}

TEST_F(TextFieldTest, AbsurdFormatsAreSurvived) {
    field.setAutoSize(true);
    field.setText("Wide");
    for (const double value : {double(NAN), -5.0, 0.0, 1e-9, 1e300}) {
        field.setFormat({"arial", value, white, TextAlign::Left, value});
        field.setGlow({red, value, value});
        field.setSharpness(value);
        renderSurface(stage);
        EXPECT_TRUE(std::isfinite(field.width()));
    }
}

} // namespace
} // namespace signage
