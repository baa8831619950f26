#include "platform/Heap.h"

#include <malloc.h>

namespace signage {

void setUpHeap() {
    mallopt(M_ARENA_MAX, 1);
    // Set at all, the threshold stays where it is put.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

void trimHeap() {
    malloc_trim(0);
}

} // namespace signage
