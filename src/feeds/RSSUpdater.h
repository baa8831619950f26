#pragma once

#include "platform/HttpClient.h"

namespace signage {

/// Fetches one custom feed at a time. Every fetch ends in exactly one outcome.
class RSSUpdater {
public:
    struct Outcomes {
        std::function<void(int feedID, const QString& text)> saveRSSResult;
        std::function<void(int feedID)> updateFailedFeed;
    };

    RSSUpdater(HttpClient& http, Outcomes outcomes) : http(http), outcomes(std::move(outcomes)) {}

    /// Only while not busy. An address that is not http or https fails like an unreachable one.
    void updateFeed(int feedID, const QString& url);

    bool isBusy() const { return download != nullptr; }

private:
    void finish(int feedID, const QString& text);

    HttpClient& http;
    Outcomes outcomes;
    std::unique_ptr<HttpTransfer> download;
};

} // namespace signage
