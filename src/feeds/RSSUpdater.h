#pragma once

#include "platform/Diagnostics.h"
#include "platform/HttpClient.h"

namespace signage {

/// Fetches one custom feed at a time. Every fetch ends in exactly one outcome.
class RSSUpdater {
public:
    struct Outcomes {
        std::function<void(int feedID, const QString& text)> saveRSSResult;
        std::function<void(int feedID)> updateFailedFeed;
    };

    RSSUpdater(HttpClient& http, Diagnostics& diagnostics, Outcomes outcomes)
        : http(http), diagnostics(diagnostics), outcomes(std::move(outcomes)) {}

    /// Only while not busy. An address that is not http or https fails like an unreachable one.
    void updateFeed(int feedID, const QString& url);

    bool isBusy() const { return download != nullptr; }

private:
    /// The stories of a body in any encoding that its mark or declaration names.
    QString read(const QByteArray& body, const QString& url);
    void finish(int feedID, const QString& text);

    HttpClient& http;
    Diagnostics& diagnostics;
    Outcomes outcomes;
    std::unique_ptr<HttpTransfer> download;
};

} // namespace signage
