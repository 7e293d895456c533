#include "engine/host/FreedHeap.h"

// Any header of the C library says which one it is.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

bool releaseFreedHeap()
{
#if defined(__GLIBC__)
    // 0: keep no free space at the top of the main heap either; a later burst asks for it again.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

} // namespace engine
