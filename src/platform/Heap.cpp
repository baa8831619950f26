#include "platform/Heap.h"

#include <malloc.h>

namespace signage {

void setUpHeap() {
    mallopt(M_ARENA_MAX, 1);
    // Set at all, the thresholds stay where they are put. Free memory at the top of the heap is
    // handed back beyond twice the largest block that the heap serves, as glibc does by itself.
    constexpr int mapApart = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, mapApart);
    mallopt(M_TRIM_THRESHOLD, 2 * mapApart);
}

void trimHeap() {
    malloc_trim(0);
}

} // namespace signage
