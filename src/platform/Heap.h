#pragma once

namespace signage {

/// Has all threads allocate from one heap. By itself glibc makes up to eight for each core, and as
/// every video brings new threads, each of those would come to keep a few freed frames.
void shareOneHeap();

/// Hands the heap's unused pages back to the system. It takes some milliseconds, and so does using
/// those pages again.
void trimHeap();

} // namespace signage
