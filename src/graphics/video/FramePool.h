#pragma once

#include <QImage>

#include <vector>

namespace signage {

/// Frames of one size that libmpv converts into, each drawn into again once nothing else holds it.
/// A fresh frame of a video's size would be a mapping of its own, zeroed and faulted in page by
/// page at every frame. Their rows start where libmpv's vector instructions need them to, and leave
/// room for what a conversion writes past a row's end.
class FramePool {
public:
    /// A frame of `size` that nothing else holds. Frames of other sizes are let go of. Raises
    /// `std::bad_alloc`.
    QImage& spare(QSize size);

    /// Lets go of the frames that nothing else holds.
    void trim();

    /// Lets go of every frame; one that something else holds is freed once that lets go of it.
    void letGo() { frames.clear(); }

private:
    std::vector<QImage> frames;
};

} // namespace signage
