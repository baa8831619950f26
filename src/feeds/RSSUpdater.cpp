/*
 * Downloads a feed, converts its body to UTF-8, takes the stories from it and tells the outcome. A
 * fault and a received body both end in finish, where an empty text means failure, so a document
 * without stories counts as a failed fetch.
 */
#include "feeds/RSSUpdater.h"

#include "feeds/FeedDocument.h"
#include "platform/MarkupEncoding.h"

#include <QUrl>

namespace signage {

void RSSUpdater::updateFeed(int feedID, const QString& url) {
    // Holding the transfer is what makes isBusy() true. The limit is 8 * 1,048,576 = 8,388,608
    // bytes.
    download = http.fetch(
        {url}, {.maxBytes = qsizetype{8} << 20},
        [this, feedID, url](const QByteArray& body) { finish(feedID, read(body, url)); },
        [this, feedID](const HttpFault&) { finish(feedID, {}); });
}

QString RSSUpdater::read(const QByteArray& body, const QString& url) {
    const Utf8Markup markup = inUtf8(body);
    if (!markup.undecodable.isEmpty()) {
        // The query may carry a publisher's key.
        const QString feed =
            QUrl(url).adjusted(QUrl::RemoveQuery | QUrl::RemoveUserInfo).toString();
        diagnostics.report(QString("The feed %1 is read as UTF-8: its encoding %2 is unknown")
                               .arg(feed, QString::fromLatin1(markup.undecodable)));
    }
    return readFeedText(markup.bytes, url);
}

void RSSUpdater::finish(int feedID, const QString& text) {
    // Released first, so that isBusy() is already false when the outcome's callback runs.
    download.reset();
    if (text.isEmpty())
        outcomes.updateFailedFeed(feedID);
    else
        outcomes.saveRSSResult(feedID, text);
}

} // namespace signage
