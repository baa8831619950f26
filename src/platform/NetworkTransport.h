#pragma once

#include "platform/HttpTransport.h"

class QNetworkAccessManager;

namespace signage {

/// HTTP over real sockets. Certificates are always verified, nothing is cached, and a redirect
/// leads neither away from http and https nor from https down to http.
class NetworkTransport final : public HttpTransport {
public:
    NetworkTransport();
    ~NetworkTransport() override;

    std::unique_ptr<HttpTransfer> start(const HttpRequest& request, HttpListener listener) override;

private:
    std::unique_ptr<QNetworkAccessManager> manager;
};

} // namespace signage
