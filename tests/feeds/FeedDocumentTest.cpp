/*
 * Feeds XML text to readFeedText and compares the single string it returns, in which the stories
 * of a feed are joined by "[|]". The address goes in along with the document because its query can
 * select items. A refused document and one without stories both give an empty string. The last
 * test calls cleanStoryText directly, to pin down the handling of tags and references on its own.
 */
#include "feeds/FeedDocument.h"

#include "feeds/StoryText.h"
#include "support/Printers.h"

#include <QList>

#include <gmock/gmock.h>

namespace signage {
namespace {

QByteArray rss(const QByteArrayList& items) {
    return "<rss><channel><title>News</title><item>" + items.join("</item><item>") +
           "</item></channel></rss>";
}

TEST(FeedDocument, ReadsRssAsPublishersWriteIt) {
    // The byte order mark outranks the declared ISO-8859-1: the euro sign is UTF-8 and must
    // survive. The ampersand of the third item is escaped three times and still comes out bare.
    // One escaped less often becomes a real "<" in the fourth item, and everything after it is
    // lost as an unclosed tag.
    const QByteArray document = "\xEF\xBB\xBF"
                                R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<?xml-stylesheet href="feed.xsl"?>
<rss version="2.0" xmlns:media="http://search.yahoo.com/mrss/"><channel>
  <item><media:description>Not this</media:description>
    <description> <![CDATA[<p>Caf&eacute; <b>opens</b></p>]]> </description></item>
  <item><title>Only a picture</title><description>&lt;img src="a.png"&gt;</description></item>
  <!-- a comment -->
  <item><description>Fish &amp;amp;amp; chips: 5€</description></item>
  <item><description>Up 3 &amp;lt; 4 percent</description></item>
  <item><title>Last</title></item>
</channel></rss>)";
    EXPECT_EQ(readFeedText(document, "http://news.test/rss"),
              "Café  opens[|]Only a picture[|]Fish & chips: 5€[|]Up 3 [|]Last");
}

TEST(FeedDocument, ReadsAtomWithoutTheFilter) {
    const QByteArray document = R"(<feed xmlns="http://www.w3.org/2005/Atom"><title>Blog</title>
  <entry><title>One</title><content type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">
    Salt &amp; <em>pepper</em></div></content></entry>
  <entry><title>Two</title><summary>Not read</summary></entry></feed>)";
    // The query selects nothing here: x=1 matches neither entry, yet both are returned. The second
    // entry falls back to its title, since its summary is not used.
    EXPECT_EQ(readFeedText(document, "http://news.test/atom?x=1"), "Salt & pepper[|]Two");
}

TEST(FeedDocument, SelectsAndJoinsStories) {
    const QByteArray a = "<title>a</title>";
    // Item a matches both x=1 and y=2 and so appears twice. Item c holds x twice and is left out,
    // and "title" without a value adds nothing. A bare "?" selects no story, while an address
    // without a query selects the first ten. An empty first story leaves no separator, but later
    // empty ones do.
    const QByteArray tagged = rss({a + "<x>1</x><y>2</y>", "<title>b</title><y>2</y>",
                                   "<title>c</title><x>1</x><x>1</x>", "<title>d</title>"});
    const std::tuple<QByteArray, const char*, QString> cases[] = {
        {rss(QByteArrayList(12, a)), "", QStringList(10, "a").join("[|]")},
        {rss({"", a, "", a, ""}), "", "a[|][|]a[|]"},
        {tagged, "?x=1&y=2&title", "a[|]a[|]b"},
        {tagged, "?", ""},
        {"<rss><channel/></rss>", "", ""},
        {rss({a}).chopped(3), "", ""},
        {rss({a}) + "<", "", ""},
        {"not XML", "", ""},
    };
    for (const auto& [document, query, text] : cases)
        EXPECT_EQ(readFeedText(document, QString("http://news.test/") + query), text)
            << document.toStdString();
}

TEST(FeedDocument, RefusesWhatWouldHoldUpTheReader) {
    // Each value is a ">", so a check that takes the first ">" for the end of the tag would
    // miscount.
    const auto attributes = [](const QByteArray& prefix, int count) {
        QByteArray list;
        for (int number = 0; number < count; ++number)
            list += ' ' + prefix + QByteArray::number(number) + "='>'";
        return list;
    };
    const auto textWith = [](const QByteArray& markup, const QByteArray& prologue = {}) {
        return readFeedText(prologue + rss({"<title>a</title>" + markup}), "http://news.test/");
    };
    // Ninety declarations pass on one element. Nested three deep, 270 are in scope at once and the
    // document is refused; closed one after another, they pass.
    const QByteArray namespaces = "<b" + attributes("xmlns:n", 90) + '>';

    EXPECT_EQ(textWith("<b" + attributes("x", 101) + "/>"), "");
    EXPECT_EQ(textWith(QByteArray("<b>").repeated(200) + QByteArray("</b>").repeated(200)), "");
    EXPECT_EQ(textWith(namespaces.repeated(3) + "</b></b></b>"), "");
    EXPECT_EQ(textWith("", "<!DOCTYPE rss [<!ATTLIST b x CDATA 'y'>]>"), "");

    EXPECT_EQ(textWith((namespaces + "</b>").repeated(3)), "a");
    // Quotes, equals signs and escaped tags in plain text look like attributes but must not count
    // towards the limit.
    const QByteArray article = QByteArray("\"Yes\", she said: a=b. ").repeated(200);
    EXPECT_EQ(textWith("<b><![CDATA[" + article + "]]></b>"), "a");
    EXPECT_EQ(textWith("<b>" + QByteArray("&lt;a href='x'>").repeated(200) + "</b>"), "a");
}

TEST(StoryText, IsCleanedOfTagsReferencesAndBreaks) {
    // Decimal references are decoded up to 591 but not from 592, and names are case-sensitive. The
    // last rows depend on order: decoding the ampersand first uncovers a reference that is then
    // decoded too, whereas one uncovered after its own kind was handled stays.
    const std::pair<const char*, const char*> cases[] = {
        {"a<br/>b\t\nc <unclosed", "a b  c "},
        {"&nbsp;&#39;&#039;&#173;&#591;&Beta;&thetasym;", " '' ɏBϑ"},
        {"&#160;&zwj;&#x27;&#592;&#0039;&#9;&EACUTE;&;",
         "&#160;&zwj;&#x27;&#592;&#0039;&#9;&EACUTE;&;"},
        {"&amp;gt; &gt;", "> >"},
        {"&gt; &amp;gt;", "> &gt;"},
        {"&amp;amp;", "&amp;"},
    };
    for (const auto& [html, text] : cases)
        EXPECT_EQ(cleanStoryText(QString(html)), text);
}

} // namespace
} // namespace signage
