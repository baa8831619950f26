/*
 * A watcher thread hashes the pixels of the area over and over, and notes the time of each new
 * picture once it has held still. The count is atomic and can be read without a lock, while the
 * list of times is shared under a mutex. The destructor raises the stop flag and joins the thread,
 * so no reading outlasts the object.
 */
#include "bench/support/ScreenPictures.h"

#include <QHashFunctions>

#include <algorithm>
#include <stdexcept>

namespace signage {

using namespace std::chrono_literals;

namespace {

const QImage& frameBufferOf(const TestScreen& screen) {
    const auto* server = dynamic_cast<const VirtualScreen*>(&screen);
    if (!server)
        throw std::runtime_error("Pictures are counted on a virtual X screen only");
    return server->live();
}

} // namespace

// Clipping the area to the frame keeps the reads inside the buffer. The thread starts last, once
// the members it uses are ready.
ScreenPictures::ScreenPictures(const TestScreen& screen, QRect area)
    : frame(frameBufferOf(screen)), area(area & frame.rect()), watcher([this] { watch(); }) {}

ScreenPictures::~ScreenPictures() {
    stopping = true;
    watcher.join();
}

size_t ScreenPictures::checksum() const {
    // The fourth byte of each pixel is not shown, and a program may leave anything there.
    std::vector<QRgb> row(static_cast<size_t>(area.width()));
    size_t sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(frame.constScanLine(y)) + area.left();
        std::transform(pixels, pixels + area.width(), row.begin(),
                       [](QRgb pixel) { return pixel & 0xFFFFFF; });
        // Each row's hash seeds the next, so the result depends on the order of the rows too.
        sum = qHashBits(row.data(), row.size() * sizeof(QRgb), sum);
    }
    return sum;
}

void ScreenPictures::watch() {
    size_t counted = checksum();
    size_t last = counted;
    while (!stopping) {
        std::this_thread::sleep_for(1ms);
        const size_t now = checksum();
        // Readings A, A, B, B, B count B once, at its second reading. Readings A, B, A count
        // nothing, as B was not seen twice running.
        if (now == last && now != counted) {
            const std::lock_guard lock(guard);
            seen.push_back(Clock::now());
            counted = now;
            ++pictures;
        }
        last = now;
    }
}

std::vector<ScreenPictures::Clock::time_point>
ScreenPictures::between(Clock::time_point start, Clock::time_point end) const {
    const std::lock_guard lock(guard);
    // One thread appends the times in rising order, which both binary searches rely on. A picture
    // exactly at the end is left out.
    const auto first = std::ranges::lower_bound(seen, start);
    return {first, std::lower_bound(first, seen.end(), end)};
}

} // namespace signage
