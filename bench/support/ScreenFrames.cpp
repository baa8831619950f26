#include "bench/support/ScreenFrames.h"

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace signage {

namespace {

/// Cells of this many pixels square. A picture is whole once each cell has been drawn into.
constexpr int cellSize = 8;

} // namespace

struct ScreenFrames::Connection {
    explicit Connection(const QString& display)
        : x(xcb_connect(display.toLatin1().data(), nullptr)) {
        if (xcb_connection_has_error(x) != 0)
            throw std::runtime_error("Cannot reach the X server " + display.toStdString());
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
        if (damage == nullptr || damage->present == 0)
            throw std::runtime_error("The X server has no damage extension");
        firstEvent = damage->first_event;
        // The server answers nothing about damage to a client that has not asked for a version.
        free(xcb_damage_query_version_reply(
            x, xcb_damage_query_version(x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
            nullptr));

        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
        columns = (screen->width_in_pixels + cellSize - 1) / cellSize;
        rows = (screen->height_in_pixels + cellSize - 1) / cellSize;
        // Damage to the root window includes that to every window on it. Each drawing request is
        // reported as it happens, rectangle by rectangle, so nothing is merged away.
        xcb_damage_create(x, xcb_generate_id(x), screen->root,
                          XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(x);
    }
    ~Connection() { xcb_disconnect(x); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    xcb_connection_t* x;
    uint8_t firstEvent = 0;
    int columns = 0;
    int rows = 0;
};

ScreenFrames::ScreenFrames(const QString& display)
    : connection(std::make_unique<Connection>(display)), watcher([this] { watch(*connection); }) {}

ScreenFrames::~ScreenFrames() {
    stopping = true;
    watcher.join();
}

void ScreenFrames::watch(Connection& connection) {
    // A program may draw a picture in strips, or in several requests, so a picture is counted by
    // what it covers rather than by the requests or their timing.
    std::vector<uint8_t> drawn(static_cast<size_t>(connection.columns * connection.rows));
    size_t cellsDrawn = 0;
    const auto draw = [&](const xcb_rectangle_t& area) {
        const int left = std::max(0, area.x / cellSize);
        const int top = std::max(0, area.y / cellSize);
        const int right =
            std::min(connection.columns, (area.x + area.width + cellSize - 1) / cellSize);
        const int bottom =
            std::min(connection.rows, (area.y + area.height + cellSize - 1) / cellSize);
        for (int row = top; row < bottom; ++row) {
            for (int column = left; column < right; ++column) {
                uint8_t& cell = drawn[static_cast<size_t>(row * connection.columns + column)];
                cellsDrawn += cell == 0;
                cell = 1;
            }
        }
        if (cellsDrawn == drawn.size()) {
            ++frames;
            std::ranges::fill(drawn, 0);
            cellsDrawn = 0;
        }
    };

    pollfd socket{.fd = xcb_get_file_descriptor(connection.x), .events = POLLIN, .revents = 0};
    while (!stopping && xcb_connection_has_error(connection.x) == 0) {
        while (const std::unique_ptr<xcb_generic_event_t, decltype(&free)> event{
            xcb_poll_for_event(connection.x), &free}) {
            if ((event->response_type & 0x7F) == connection.firstEvent + XCB_DAMAGE_NOTIFY)
                draw(reinterpret_cast<const xcb_damage_notify_event_t*>(event.get())->area);
        }
        poll(&socket, 1, 50);
    }
}

} // namespace signage
