#pragma once

#include "standin/ContentServer.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace signage::standin {

/// A `ContentServer` behind real HTTP on a free loopback port, served by threads of its own. There
/// is no TLS, so the display info is made to force http. `Fault::Unreachable` breaks the connection
/// before the body; for a refused one, destroy the server.
class LoopbackServer {
public:
    explicit LoopbackServer(Content content = {});
    ~LoopbackServer();

    /// The player's `serverHost` setting.
    QString host() const { return QString("127.0.0.1:%1").arg(port); }

    /// Runs `action` on the server while no request is being answered, and gives its result.
    template <typename Action>
    auto with(Action action) {
        const std::lock_guard lock(mutex);
        return action(server);
    }

private:
    void respond(const httplib::Request& request, std::optional<Form> form,
                 httplib::Response& response);

    /// Returns early once the server is closing.
    void pause(std::chrono::milliseconds duration);

    ContentServer server;
    std::mutex mutex;
    std::condition_variable closed;
    bool closing = false;
    std::unique_ptr<httplib::Server> http;
    int port = 0;
    std::thread listener;
};

} // namespace signage::standin
