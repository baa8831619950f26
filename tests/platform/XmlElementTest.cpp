/*
 * Feeds reply bodies to XmlElement::parse() and checks what can then be read by path, as text and
 * as numbers. Several top-level elements are allowed, unlike in strict XML, but a body with any
 * mistake gives no elements at all. A last test covers numberText(), the way back from number to
 * text.
 */
#include "platform/XmlElement.h"

#include "platform/Numbers.h"
#include "support/Printers.h"

#include <gmock/gmock.h>

#include <cmath>

namespace signage {
namespace {

TEST(XmlElement, ReadsPathsAcrossSeveralTopLevelElementsAndKeepsTextsAsSent) {
    // The body starts with a mark, a space and a line break before its declaration, which strict
    // XML forbids.
    const XmlElement reply = XmlElement::parse(
        "\xEF\xBB\xBF \n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<serial>00123e5</serial><zip>02139</zip>\n"
        "<list><item>a &amp; <![CDATA[<b>]]></item><other/><item> é</item></list>");
    EXPECT_EQ(reply["serial"].text(), "00123e5");
    EXPECT_EQ(reply["zip"].text(), "02139");
    const auto items = reply.all("list.item");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].text(), "a & <b>");
    EXPECT_EQ(items[1].text(), " é");
    // A path through something absent gives an element that does not exist, so callers can chain
    // names without a check at each step.
    EXPECT_FALSE(reply["list.missing.deeper"].exists());

    EXPECT_EQ(
        XmlElement::parse("<?xml version='1.0' encoding='ISO-8859-1'?><a>\xE9</a>")["a"].text(),
        "é");
    EXPECT_EQ(
        XmlElement::parse("<?xml version='1.0' encoding='windows-1252'?><a>\x92</a>")["a"].text(),
        "’");
}

TEST(XmlElement, KeepsCharactersWholeInALongReplyAndSurvivesBadBytes) {
    // One round is 2, 3 and 4 bytes long, 90,000 bytes in all. A cut after 4096 bytes, for
    // example, would fall inside the last character of a round.
    const QString text = QString("é€😀").repeated(10'000);
    EXPECT_EQ(XmlElement::parse("<a>" + text.toUtf8() + "</a>")["a"].text(), text);
    EXPECT_EQ(XmlElement::parse("<a>caf\xE9</a>")["a"].text(), "caf\uFFFD");
    // The length is given because the UTF-16 text contains zero bytes, at which a plain literal
    // would end: 2 bytes of mark and 8 characters of 2 bytes.
    EXPECT_EQ(XmlElement::parse(QByteArray("\xFF\xFE<\0a\0>\0\xE9\0<\0/\0a\0>\0", 18))["a"].text(),
              "é");
}

TEST(XmlElement, TellsEmptyFromAbsentAndConvertsNumbers) {
    const XmlElement reply = XmlElement::parse(
        "<empty> </empty><zero>0</zero><yes>true</yes><cut>-7.9</cut><wrap>4294967295</wrap>"
        "<colour>0xFF00ff</colour><word>12abc</word><huge>1e999</huge>");
    EXPECT_TRUE(reply["empty"].exists());
    EXPECT_FALSE(reply["empty"].present());
    EXPECT_TRUE(reply["zero"].present());
    EXPECT_EQ(reply["empty"].toReal(), 0);
    // For toReal() these three are not a number, unlike the blank element, which counts as 0;
    // toInt() gives 0 for all of them.
    for (const char* name : {"absent", "word", "huge"}) {
        EXPECT_TRUE(std::isnan(reply[name].toReal())) << name;
        EXPECT_EQ(reply[name].toInt(), 0) << name;
    }
    EXPECT_TRUE(reply["yes"].isTrue());
    // Fractions are cut towards zero, and a value beyond the signed range wraps: 4294967295 is
    // 2^32 - 1 and becomes -1.
    EXPECT_EQ(reply["cut"].toInt(), -7);
    EXPECT_EQ(reply["wrap"].toInt(), -1);
    EXPECT_EQ(reply["colour"].toInt(), 0xFF00FF);
}

TEST(XmlElement, AMalformedBodyYieldsNothingAtAll) {
    // A valid element before the mistake is not kept. The bodies with a closing reply tag would
    // balance if they were simply wrapped in an element of that name, and must fail all the same.
    for (const char* body : {"", "  ", "plain text", "<a>1</a><b>2", "<a>1</a><b", "<a><b></a></b>",
                             "Warning: <a>1</a>", "<a>1</a></reply><reply><b/>",
                             "<a>1</a></reply><!--", "<?xml version='1.0'", "<a>&x;</a>",
                             "<!DOCTYPE a [<!ENTITY x SYSTEM 'file:///etc/passwd'>]><a>&x;</a>"})
        EXPECT_FALSE(XmlElement::parse(body).exists()) << body;
}

// Any step that called itself once per level, be it parsing, searching or freeing the tree, would
// need 300,000 stack frames.
TEST(XmlElement, DeepNestingDoesNotExhaustTheStack) {
    const QByteArray body =
        QByteArray("<a>").repeated(300'000) + QByteArray("</a>").repeated(300'000);
    EXPECT_TRUE(XmlElement::parse(body)["a.a.a"].hasChildren());
}

TEST(Numbers, AreWrittenInTheirShortestDecimalForm) {
    const std::pair<double, const char*> cases[] = {
        {15, "15"},    {7.5, "7.5"}, {-0.0, "0"}, {0.1, "0.1"}, {1.6e12, "1600000000000"},
        {-100, "-100"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(numberText(number), text);
}

} // namespace
} // namespace signage
