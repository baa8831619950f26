#include "feeds/RSSUpdater.h"

#include "feeds/FeedDocument.h"

namespace signage {

void RSSUpdater::updateFeed(int feedID, const QString& url) {
    download = http.fetch(
        {url}, {.maxBytes = qsizetype{8} << 20},
        [this, feedID, url](const QByteArray& body) { finish(feedID, readFeedText(body, url)); },
        [this, feedID](const HttpFault&) { finish(feedID, {}); });
}

void RSSUpdater::finish(int feedID, const QString& text) {
    download.reset();
    if (text.isEmpty())
        outcomes.updateFailedFeed(feedID);
    else
        outcomes.saveRSSResult(feedID, text);
}

} // namespace signage
