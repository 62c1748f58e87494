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

}  // namespace busway
