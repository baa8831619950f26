#pragma once

namespace signage {

/// Has all threads allocate from one heap, and blocks of a quarter megabyte or more mapped apart
/// where the heap has no room for them. To be called before any other thread starts.
/// By itself glibc makes up to eight heaps for each core, and as every video brings new threads,
/// each of those would come to keep a few freed frames. It would also take frames and pictures into
/// the heap once one of them had been freed, and the heap holds on to what is freed in it.
void setUpHeap();

/// Hands the heap's unused pages back to the system. It takes some milliseconds, and so does using
/// those pages again.
void trimHeap();

} // namespace signage
