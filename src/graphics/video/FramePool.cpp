/*
 * Keeps a pool of images and hands one out again once no other copy shares its pixels, which
 * QImage's own reference count tells.
 */
#include "graphics/video/FramePool.h"

#include "graphics/video/FrameConversion.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace signage {
namespace {

/// libmpv converts rows with vector instructions only when they start on such a boundary.
constexpr std::size_t rowAlignment = 64;

QImage alignedFrame(QSize size) {
    const auto stride = std::size_t(FrameConversion::paddedWidth(size.width())) * 4;
    void* pixels = std::aligned_alloc(rowAlignment, stride * size.height());
    if (!pixels)
        throw std::bad_alloc();
    // The last copy of the image to go calls `std::free`, so pixels may outlive the pool.
    return {static_cast<uchar*>(pixels), size.width(), size.height(), qsizetype(stride),
            QImage::Format_RGB32,        std::free,    pixels};
}

} // namespace

QImage& FramePool::spare(QSize size) {
    // With other sizes gone first, whatever the search finds already fits.
    std::erase_if(frames, [&](const QImage& frame) { return frame.size() != size; });
    const auto spare = std::ranges::find_if(frames, &QImage::isDetached);
    // The reference points into the vector, so a later call may invalidate it.
    return spare != frames.end() ? *spare : frames.emplace_back(alignedFrame(size));
}

void FramePool::trim() {
    std::erase_if(frames, &QImage::isDetached);
}

} // namespace signage
