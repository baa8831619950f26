/*
 * Splits a text field into characters, words or lines and checks both the text of each piece and
 * that the pieces together look like the undivided field. The layer's uneven stretch, the field's
 * odd position, the slanted font and the wide red outline make small misplacements visible.
 */
#include "graphics/tween/SplitText.h"

#include "graphics/Stage.h"
#include "graphics/text/TextPiece.h"
#include "support/Pictures.h"
#include "support/SimulatedPlatform.h"

#include <gtest/gtest.h>

namespace signage {
namespace {

struct SplitTextTest : testing::Test, SimulatedPlatform {
    SplitTextTest() {
        stage.setSurfaceSize({500, 200});
        layer.setStretch(1.5, 1.25);
        field.setAutoSize(true);
        field.setPos(11, 7);
        field.setFormat({.font = "georgiai", .size = 40, .colour = 0xFFFFFF});
        field.setGlow({.colour = 0xFF0000, .blur = 7, .strength = 100});
    }

    Stage stage{clock, diagnostics};
    Group layer{&stage.surface()};
    TextField field{stage.context(), &layer};
};

TEST_F(SplitTextTest, UnitsAreNamedInAnyCaseAndNoCharacterIsCutApart) {
    const QString accented = QString::fromUtf16(u"e\u0301");
    // The clef takes two UTF-16 units, so a split by unit would cut it in half.
    const QString clef = QString::fromUtf16(u"\U0001D11E");
    field.setText("a" + accented + " " + clef + "\nb");
    const std::pair<const char*, QStringList> cases[] = {
        {"chars", {"a", accented, clef, "b"}},
        {"null", {"a", accented, clef, "b"}},
        {"Word", {"a" + accented, clef, "b"}},
        {"LINES", {"a" + accented + " " + clef, "b"}},
    };
    for (const auto& [unit, expected] : cases) {
        const SplitText split(field, textUnitNamed(unit));
        QStringList texts;
        for (Visual* piece : split.pieces())
            texts << static_cast<TextPiece*>(piece)->text();
        EXPECT_EQ(texts, expected) << unit;
    }
}

TEST_F(SplitTextTest, AtRestThePiecesLookLikeTheWholeText) {
    field.setText("Waffle AVA\njiffy Type");
    // The whole text has to be rendered before any split exists, since the field itself no longer
    // shows once it is split.
    const QImage whole = renderSurface(stage);

    for (const TextUnit unit : {TextUnit::Characters, TextUnit::Words, TextUnit::Lines}) {
        SplitText split(field, unit);
        split.hide();
        // Nothing showing in the layer proves that the original is hidden along with the pieces,
        // so the picture below cannot contain both.
        EXPECT_FALSE(layer.showsAnything());
        split.show();

        const QImage pieces = renderSurface(stage);
        int inked = 0;
        int different = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                inked += colourAt(whole, x, y) != 0;
                different += !nearColour(pieces.pixel(x, y), whole.pixel(x, y), 48);
            }
        }
        // Where the soft rims of two outlines overlap, they add up a little differently.
        EXPECT_LT(different, inked / 100) << int(unit);
    }
}

} // namespace
} // namespace signage
