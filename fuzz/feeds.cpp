// A feed document. The first line of an input is the feed's address, whose query filters the items.

#include "feeds/FeedDocument.h"
#include "fuzz/support/Fuzz.h"
#include "platform/MarkupEncoding.h"

namespace signage {

void fuzzOne(const QByteArray& input) {
    // Splits the input at its first line, so one mutation can change the address, the document or
    // both.
    const AddressedInput feed(input);
    const QString text = readFeedText(inUtf8(feed.body).bytes, QString::fromUtf8(feed.address));
    // Both line break characters are checked, as either could come in from a title or a
    // description. An empty text passes.
    require(!text.contains('\n') && !text.contains('\r'), "a feed's text is one line");
}

QByteArrayList seeds() {
    // Covers an entity declared by the document, markup inside CDATA and text escaped twice:
    // "&amp;amp;" is "&amp;" once the XML is read. Only the first item has a category.
    const QByteArray rss = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE rss [<!ENTITY town "Springfield">]>
<rss version="2.0"><channel><title>News</title>
<item><category>local</category><title>&town;</title>
<description><![CDATA[<p>Caf&eacute; <b>opens</b> &#39;soon&#39;</p>]]></description></item>
<item><title>Fish &amp;amp; chips</title><description>&lt;img src="a.png"&gt;</description></item>
</channel></rss>)";
    const QByteArray atom = R"(<feed xmlns="http://www.w3.org/2005/Atom">
<entry><title>One</title><content type="xhtml"><div>Salt &amp; <em>pepper</em></div></content></entry>
<entry><title>Two</title></entry></feed>)";
    // The same document goes in without and with a query, so both the unfiltered and the filtered
    // path have a seed.
    return {"http://news.test/rss\n" + rss, "http://news.test/rss?category=local&title=x\n" + rss,
            "http://news.test/atom\n" + atom};
}

} // namespace signage
