#include "standin/LoopbackServer.h"

#include <httplib.h>

namespace signage::standin {

namespace {

constexpr std::chrono::hours forEver{24};
constexpr int forceHttp = 2;

/// Sends a piece of the file from `offset`, going no further than `end`.
bool sendPiece(const File& file, qint64 offset, qint64 end, httplib::DataSink& sink) {
    static const QByteArray zeros(1 << 16, '\0');
    const QByteArrayView source =
        offset < file.bytes.size() ? QByteArrayView(file.bytes).sliced(offset) : zeros;
    return sink.write(source.data(), std::min<qint64>(source.size(), end - offset));
}

} // namespace

LoopbackServer::LoopbackServer(Content content) : http(std::make_unique<httplib::Server>()) {
    server.content = std::move(content);
    server.content.display["forceSecureConnection"] = forceHttp;

    http->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        respond(request, std::nullopt, response);
    });
    // Read by hand because the library refuses a form of more than 8 KiB.
    http->Post(".*", [this](const httplib::Request& request, httplib::Response& response,
                            const httplib::ContentReader& read) {
        QByteArray body;
        const bool whole = read([&](const char* bytes, std::size_t size) {
            body.append(bytes, static_cast<qsizetype>(size));
            return true;
        });
        if (whole)
            respond(request, decodeForm(body), response);
    });
    // A kept connection would hold up the destructor, and the default options would let two tests
    // share one port.
    http->set_keep_alive_max_count(1);
    http->set_socket_options([](socket_t) {});
    http->set_write_timeout(60);

    port = http->bind_to_any_port("127.0.0.1");
    if (port < 0)
        throw std::runtime_error("the stand-in server cannot listen on loopback");
    listener = std::thread([this] { http->listen_after_bind(); });
    // Stopping has no effect until the server runs.
    while (!http->is_running())
        std::this_thread::yield();
}

LoopbackServer::~LoopbackServer() {
    with([this](ContentServer&) { closing = true; });
    closed.notify_all();
    http->stop();
    listener.join();
}

void LoopbackServer::pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex);
    closed.wait_for(lock, duration, [this] { return closing; });
}

void LoopbackServer::respond(const httplib::Request& request, std::optional<Form> form,
                             httplib::Response& response) {
    const Request seen{"http", host(), QString::fromStdString(request.path), std::move(form)};
    const Reply reply = with([&](ContentServer& answering) { return answering.answer(seen); });
    const Fault fault = reply.fault.value_or(Fault{Fault::Late});
    pause(fault.kind == Fault::Silence ? forEver : fault.delay);

    const bool stalls = fault.kind == Fault::Stall;
    const qint64 size = reply.body.size();
    const qint64 end = stalls || fault.kind == Fault::CutOff ? size / 2 : size;
    response.status = reply.status;
    // Announcing a byte that never comes is how a reply without a body breaks its connection.
    response.set_content_provider(std::max<qint64>(size, 1), "application/octet-stream",
                                  [this, body = reply.body, end,
                                   stalls](std::size_t sent, std::size_t, httplib::DataSink& sink) {
                                      if (const auto offset = static_cast<qint64>(sent);
                                          offset < end)
                                          return sendPiece(body, offset, end, sink);
                                      if (stalls)
                                          pause(forEver);
                                      return false;
                                  });
}

} // namespace signage::standin
