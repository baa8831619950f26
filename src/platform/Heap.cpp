#include "platform/Heap.h"

#include <malloc.h>

namespace signage {

void shareOneHeap() {
    mallopt(M_ARENA_MAX, 1);
}

void trimHeap() {
    malloc_trim(0);
}

} // namespace signage
