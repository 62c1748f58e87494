#include "platform/core/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace busway {

void returnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void returnLargeBlocksAtOnce() {
#if defined(__GLIBC__)
    // Setting either fixes both where they are set: the allocator stops moving them.
    constexpr int kLargeBlock = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlock);
    mallopt(M_TRIM_THRESHOLD, kLargeBlock);
#endif
}

}  // namespace busway
